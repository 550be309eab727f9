// The application shell without a running window: the title, the texts of
// the two boxes, and how the start-up ends (exit codes, the failure box).
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/drawings.h"
#include "app/error_box.h"
#include "app/main_form.h"
#include "core/command_errors.h"
#include "plotarea/plot_area.h"
#include "session/reports.h"
#include "tests/app/form_driver.h"
#include "tests/app/recording_error_box.h"
#include "tests/app/window_test_main.h"

namespace crystal {

// The slots check text functions and drawings by calling them directly, and the start-up by
// running RunApplication to its end with a window factory and a RecordingErrorBox. After such a
// run they look at the exit code, at the global Form1, which must be null again, and at the
// recorded reports. The box and the application loop both block their caller, so whatever has to
// happen inside them is queued beforehand with a zero timer. A slot ending in _data fills the rows
// that the slot of the same name then fetches, one run per row.
class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  void titleComesFromTheProgramFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("upper case with extension") << "/opt/x/CRYSTAL.EXE" << "Crystal";
    QTest::newRow("mixed case") << "/usr/bin/CrYsTaL" << "Crystal";
    QTest::newRow("first keeps its case") << "/usr/bin/crystal" << "crystal";
    // The dot in the folder name does not count. The cut comes at the first dot of the file name,
    // so Prog is left and not Prog.tar.
    QTest::newRow("cut at the first dot") << "/a.b/Prog.tar.gz" << "Prog";
    QTest::newRow("no folder") << "Crystal" << "Crystal";
    // Lowering the rest must work beyond ASCII: É stays as the first letter and COLE becomes cole.
    QTest::newRow("non-ASCII") << QStringLiteral("/x/ÉCOLE.bin") << QStringLiteral("École");
    QTest::newRow("name starts with a dot") << "/x/.hidden" << "";
    // clang-format on
  }
  void titleComesFromTheProgramFile() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
  }

  // The task bar of a Wayland desktop names the program by its desktop
  // entry, installed under this name, as the menu does: Crystal.
  void theDesktopEntryIsNamed() {
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("invalid.crystal.crystal"));
  }

  void longRunsWithoutASpaceGetPlacesToBreak_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("breakable");
    const QString run40(40, u'7');
    // The zero width space: it shows nothing, but a line may break at it.
    const QString zwsp(1, QChar(0x200B));
    const QString cat = QStringLiteral("\U0001F408");  // a surrogate pair, never split
    // clang-format off
    QTest::newRow("short words") << "File not found" << "File not found";
    QTest::newRow("run of exactly the limit") << run40 << run40;
    // 41 characters without a space: the break goes in after the 40th, and a run of exactly 40
    // gets none.
    QTest::newRow("one over") << run40 + u'8' << run40 + zwsp + u'8';
    QTest::newRow("twice the limit and one") << run40 + run40 + u'9' << run40 + zwsp + run40 + zwsp + u'9';
    // 81 characters in all, yet no break is added, because the count starts again after the space.
    QTest::newRow("a space starts a new run") << run40 + u' ' + run40 << run40 + u' ' + run40;
    // The 39 sevens and the pair make 41 UTF-16 units, so unit 40 is the pair's first half. The
    // break is expected after the second half, before the x.
    QTest::newRow("pair at the limit stays whole") << QString(39, u'7') + cat + u'x'
                                                   << QString(39, u'7') + cat + zwsp + u'x';
    // clang-format on
  }
  void longRunsWithoutASpaceGetPlacesToBreak() {
    QFETCH(QString, text);
    QFETCH(QString, breakable);
    QCOMPARE(BreakableText(text), breakable);
  }

  // The real box: its text wrapped at the width of its label, as the label
  // lays it out, has no line wider than the label, so the end of a long
  // field text shows.
  void theErrorBoxShowsALongFieldTextWhole() {
    // The x makes the text no number, and its 301 characters hold no space, so word wrapping alone
    // would find nowhere to break it.
    const QString message =
        QString::fromStdString(session::ReportOf(ConversionError(std::string(300, '1') + "x"), "Crystal").text);
    QString shown;
    int labelWidth = 0;
    qreal widest = 0;
    int lineCount = 0;
    // Must be queued before Show, which returns only when the box closes; the timer fires inside
    // the box's own loop.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      shown = label->text();
      labelWidth = label->contentsRect().width();
      // Lays the text out again to measure it. WordWrap never breaks inside a word, so a run
      // without a break would give a line whose natural width exceeds the label's.
      QTextLayout layout(shown, label->font());
      QTextOption wrapping;
      wrapping.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(wrapping);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lineCount) {
        line.setLineWidth(labelWidth);
        widest = std::max(widest, line.naturalTextWidth());
      }
      layout.endLayout();
      // Ends the box's loop, so that Show returns and the checks below can run.
      box->accept();
    });
    MessageErrorBox().Show(QStringLiteral("Crystal"), message);

    // Without the added break characters the label's text must be the message unchanged.
    QCOMPARE(shown.remove(QChar(0x200B)), message);
    // Also fails if the timer measured nothing, as the count then stays 0 and the width check
    // below would pass with 0.
    QVERIFY(lineCount > 1);
    QVERIFY2(widest <= labelWidth, qPrintable(QStringLiteral("%1 > %2").arg(widest).arg(labelWidth)));
  }

  void aWindowThatCannotBeBuiltEndsWithTheFailureBoxAndCode1() {
    RecordingErrorBox box;
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    const int exitCode = RunApplication([]() -> std::unique_ptr<TForm1> { throw OverflowError(); }, box);
    QCOMPARE(exitCode, 1);
    QCOMPARE(Form1, nullptr);
    QCOMPARE(box.reports.size(), 1u);
    QCOMPARE(box.reports[0].title, QStringLiteral("Application Error"));
    // The address differs between runs, so only its form is checked: 16 upper-case hexadecimal
    // digits.
    const QRegularExpression text(QStringLiteral(
        "^Exception EOverflow in module app_shell_test at [0-9A-F]{16}\\.\\nFloating point overflow\\.$"));
    QVERIFY2(text.match(box.reports[0].text).hasMatch(), qPrintable(box.reports[0].text));
  }

  // The message is the error's own, not what() of it, which would end at the NUL.
  void aStartupFailureQuotesAFieldTextWithANulWhole() {
    RecordingErrorBox box;
    // The literal is in two pieces because \00 would be read as one octal escape. The length 3 is
    // needed since a plain C string would end at the NUL and leave just "3".
    const std::string text(
        "3\0"
        "0",
        3);
    const int exitCode = RunApplication([&text]() -> std::unique_ptr<TForm1> { throw ConversionError(text); }, box);
    QCOMPARE(exitCode, 1);
    QCOMPARE(box.reports.size(), 1u);
    const QString quoted =
        QStringLiteral("'3") + QChar(u'\0') + QStringLiteral("0' is not a valid floating point value.");
    // Only the end is compared, as the line before it holds a varying address.
    QVERIFY2(box.reports[0].text.endsWith(u'\n' + quoted), qPrintable(box.reports[0].text));
  }

  void everyWayOfClosingEndsWithCode0_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("exit button clicked") << int(Way::ClickExitButton);
    QTest::newRow("space on the exit button") << int(Way::SpaceOnExitButton);
    QTest::newRow("close box") << int(Way::CloseBox);
    QTest::newRow("menu item Выход") << int(Way::ExitItem);
    QTest::newRow("menu item Выход with the manual open") << int(Way::ExitItemWithManualOpen);
  }
  void everyWayOfClosingEndsWithCode0() {
    QFETCH(int, way);
    RecordingErrorBox box;
    // Queued before the loop exists; it runs once the loop does, when Form1 points to the window.
    QTimer::singleShot(0, [way] { Close(static_cast<Way>(way)); });
    QTimer guard;  // ends a loop that closing failed to end, so the test fails instead of hanging
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(10000);
    // The same box serves the window and the start-up, so an empty list below rules out reports
    // from either.
    const int exitCode =
        RunApplication([&box] { return std::make_unique<TForm1>(CoordinateFile(CRYSTAL_SAMPLE_FILE), box); }, box);
    QCOMPARE(exitCode, 0);
    QCOMPARE(Form1, nullptr);
    QVERIFY(box.reports.empty());
  }

  void windowIconIsTheCubeOnCyan() {
    const QImage icon = DrawWindowIcon();
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(!icon.hasAlphaChannel());
    QCOMPARE(icon.pixelColor(0, 0), QColor(Qt::cyan));
    // Gathers the distinct colours of all 1024 pixels; a smoothed edge would add blends and soon
    // pass 16.
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    }
    QVERIFY(colours.size() <= 16);
    QVERIFY(colours.contains(QColor(Qt::black).rgb()));
    QVERIFY(colours.contains(QColor(Qt::red).rgb()));
  }

  void pictureSizes() {
    QCOMPARE(DrawExplanatoryPicture().size(), QSize(185, 132));
    QCOMPARE(DrawExplanatoryPicture().depth(), 24);
    const QImage door = DrawDoorGlyph();
    QCOMPARE(door.size(), QSize(18, 18));
    QCOMPARE(qAlpha(door.pixel(0, 0)), 0);
    const QImage application = DrawApplicationIcon();
    QCOMPARE(application.size(), QSize(32, 32));
    QCOMPARE(qAlpha(application.pixel(0, 0)), 0);
    // Images of different formats compare unequal whatever they show, so the formats are matched
    // first to make this a test of the pixels.
    QVERIFY(application != DrawWindowIcon().convertToFormat(application.format()));
  }

 private:
  enum class Way { ClickExitButton, SpaceOnExitButton, CloseBox, ExitItem, ExitItemWithManualOpen };

  // Runs inside the application loop, since it needs Form1 to be set.
  static void Close(Way way) {
    switch (way) {
      case Way::ClickExitButton: QTest::mouseClick(Form1->Controls().BitBtn1, Qt::LeftButton); break;
      case Way::SpaceOnExitButton:
        // The key acts as a click on the button that has the focus.
        Form1->Controls().BitBtn1->setFocus();
        QTest::keyClick(Form1->Controls().BitBtn1, Qt::Key_Space);
        break;
      case Way::CloseBox: Form1->close(); break;
      case Way::ExitItem: TriggerMenuItem(*Form1, QStringLiteral("Выход")); break;
      case Way::ExitItemWithManualOpen:
        // The manual is left open, so the exit item has to end the run with it still up.
        TriggerMenuItem(*Form1, QStringLiteral("Руководство"));
        TriggerMenuItem(*Form1, QStringLiteral("Выход"));
        break;
    }
  }
};

}  // namespace crystal

CRYSTAL_WINDOW_TEST_MAIN(crystal::ShellTest)

#include "shell_test.moc"

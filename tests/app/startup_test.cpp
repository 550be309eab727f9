// The program's own start-up and application object, as main() builds them:
// the coordinate file it reads, Qt's translations for the user's language,
// and the report of errors that escape any event, not only a click.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "application.h"
#include "errors.h"
#include "file_host.h"
#include "form_driver.h"
#include "main_form.h"
#include "menu_actions.h"
#include "recording_error_box.h"

namespace crystal {
namespace {

const QString kSample = QStringLiteral(CRYSTAL_SAMPLE_FILE);

// The language the test program starts in, before the application object
// reads it.
constexpr char kUserLanguage[] = "ru_RU.UTF-8";

// Dialogs whose every answer fails.
class FailingDialogs final : public MenuDialogs {
 public:
  std::optional<PictureOptions> AskSaveOptions(QWidget* /*parent*/, const PictureOptions& /*current*/,
                                               form::Size /*picture*/) override {
    throw IoError(kAccessDenied);
  }
  std::optional<SaveTarget> AskSaveFile(QWidget* /*parent*/) override { throw IoError(kAccessDenied); }
  bool AskPrinter(QWidget* /*parent*/, QPrinter& /*printer*/) override { throw IoError(kAccessDenied); }
  void Inform(QWidget* /*parent*/, const QString& /*title*/, const QString& /*text*/) override {
    throw IoError(kAccessDenied);
  }
  void About(QWidget* /*parent*/, const QString& /*title*/, const QString& /*text*/) override { throw OverflowError(); }
};

class FailingPaint final : public QWidget {
 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);  // released by the unwinding, as any painter would be
    throw ConversionError("paint");
  }
};

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 public:
  explicit StartupTest(RecordingErrorBox& box) : box_(&box) {}

 private slots:
  void cleanup() { box_->reports.clear(); }

  // The window's notice names "Solidstate.txt"; a file of that spelling in
  // the home folder is the program's coordinate file.
  void theWindowReadsTheHomeFileInAnyLetterCase() {
    const QTemporaryDir home;
    QVERIFY(QFile::copy(kSample, home.filePath(QStringLiteral("Solidstate.txt"))));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QImage shown;
    QTimer::singleShot(0, [&shown] {
      Type(*Form1, kGoodView);
      QTest::mouseClick(Form1->Controls().Button1, Qt::LeftButton);
      shown = Pixels(Form1->Area());
      Form1->close();
    });
    const int exitCode = RunProgram(*box_);
    qputenv("HOME", savedHome);

    QCOMPARE(exitCode, 0);
    QCOMPARE(box_->reports.size(), 0u);
    Reference reference(kSample);
    reference.Axes(kGoodView);
    QCOMPARE(shown, Pixels(reference.area));
  }

  // The file dialog's and message boxes' own buttons and questions.
  void qtTextsSpeakTheUsersLanguage_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    // clang-format off
    QTest::newRow("dialog button") << "QPlatformTheme" << "Cancel" << QStringLiteral("Отмена");
    QTest::newRow("file dialog") << "QFileDialog" << "&Save" << QStringLiteral("&Сохранить");
    // clang-format on
  }
  void qtTextsSpeakTheUsersLanguage() {
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, russian);
    QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), russian);
  }

  // Each case makes an error escape the handling of one event; the box
  // reports it and the next event is handled as usual.
  void anErrorEscapingAnyEventGoesToTheErrorBox_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("menu item") << int(Source::MenuItem) << QStringLiteral("Floating point overflow.");
    QTest::newRow("dialog") << int(Source::Dialog) << QStringLiteral("File access denied.");
    QTest::newRow("paint") << int(Source::Paint) << QStringLiteral("'paint' is not a valid floating point value.");
    QTest::newRow("timer") << int(Source::Timer) << QStringLiteral("Invalid filename.");
  }
  void anErrorEscapingAnyEventGoesToTheErrorBox() {
    QFETCH(int, source);
    QFETCH(QString, text);
    FailingDialogs dialogs;
    TForm1 form(CoordinateFile(kSample.toStdString()), *box_, dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    FailingPaint failingPaint;

    Fail(static_cast<Source>(source), form, failingPaint);

    QCOMPARE(box_->reports.size(), 1u);
    QCOMPARE(box_->reports[0].title, QCoreApplication::applicationName());
    QCOMPARE(box_->reports[0].text, text);
    // The loop goes on: the next click draws as usual.
    box_->reports.clear();
    Type(form, kGoodView);
    QTest::mouseClick(form.Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_->reports.size(), 0u);
    QVERIFY(form.Area().Picture() != nullptr);
  }

  // A second error while the box is open - a failing repaint behind it -
  // opens no box over the box; it goes to the log.
  void anErrorWhileTheBoxIsOpenIsLoggedInstead() {
    QTimer::singleShot(0, [] {
      // Delivered within the first box's loop.
      QMetaObject::invokeMethod(
          qApp, [] { throw OverflowError(); }, Qt::QueuedConnection);
      throw IoError(kPathNotFound);
    });
    QTest::ignoreMessage(QtWarningMsg, "Not reported while an error box is open: Floating point overflow");
    QTest::qWait(50);
    QCOMPARE(box_->reports.size(), 1u);
    QCOMPARE(box_->reports[0].text, QStringLiteral("Invalid filename."));
  }

 private:
  enum class Source { MenuItem, Dialog, Paint, Timer };

  static void Fail(Source source, TForm1& form, FailingPaint& failingPaint) {
    switch (source) {
      // The items are chosen as the menu delivers them: by a queued event.
      case Source::MenuItem:
        DeliverQueued(&form, [&form] { TriggerMenuItem(form, QStringLiteral("О Программе")); });
        break;
      case Source::Dialog:
        DeliverQueued(&form, [&form] { TriggerMenuItem(form, QStringLiteral("Сохранить визуализацию")); });
        break;  // "nothing to save yet"
      case Source::Paint:
        failingPaint.resize(40, 30);
        failingPaint.show();
        QVERIFY(QTest::qWaitForWindowExposed(&failingPaint));
        failingPaint.hide();
        break;
      case Source::Timer:
        QTimer::singleShot(0, [] { throw IoError(kPathNotFound); });
        QTest::qWait(50);
        break;
    }
  }

  static void DeliverQueued(QObject* receiver, const std::function<void()>& call) {
    QMetaObject::invokeMethod(receiver, call, Qt::QueuedConnection);
    QCoreApplication::processEvents();
  }

  RecordingErrorBox* box_;
};

}  // namespace crystal

int main(int argc, char* argv[]) {
  qunsetenv("LANGUAGE");  // a preference list there would come before LC_ALL
  qputenv("LC_ALL", crystal::kUserLanguage);
  crystal::RecordingErrorBox box;
  crystal::Application application(argc, argv, box);
  crystal::StartupTest test(box);
  return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"

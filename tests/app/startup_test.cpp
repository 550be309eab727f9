// The program's own start-up and application object, as main() builds them:
// the coordinate file it reads, Qt's translations for the user's language,
// and the report of an error in a menu item's flow.
#include <link.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/main_form.h"
#include "app/menu_actions.h"
#include "core/command_errors.h"
#include "core/file_host.h"
#include "tests/app/form_driver.h"
#include "tests/app/recording_error_box.h"

namespace crystal {
namespace {

const QString kSample = QStringLiteral(CRYSTAL_SAMPLE_FILE);

// The language the test program starts in, before the application object
// reads it.
constexpr char kUserLanguage[] = "ru_RU.UTF-8";

// Dialogs whose every answer fails.
class FailingDialogs final : public MenuDialogs {
 public:
  std::optional<std::filesystem::path> AskOpenFile(QWidget* /*parent*/,
                                                   const session::OpenQuestion& /*question*/) override {
    throw IoError(kAccessDenied);
  }
  std::optional<PictureOptions> AskSaveOptions(QWidget* /*parent*/, const PictureOptions& /*current*/,
                                               form::Size /*picture*/) override {
    throw IoError(kAccessDenied);
  }
  std::optional<session::TurnSaveOptions> AskTurnSaveOptions(QWidget* /*parent*/,
                                                             const session::TurnSaveOptions& /*current*/,
                                                             form::Size /*picture*/) override {
    throw IoError(kAccessDenied);
  }
  std::optional<session::ChosenFile> AskSaveFile(QWidget* /*parent*/,
                                                 const session::SaveQuestion& /*question*/) override {
    throw IoError(kAccessDenied);
  }
  bool AskPrinter(QWidget* /*parent*/, const QString& /*title*/, QPrinter& /*printer*/) override {
    throw IoError(kAccessDenied);
  }
  void Inform(QWidget* /*parent*/, const QString& /*title*/, const QString& /*text*/) override {
    throw IoError(kAccessDenied);
  }
  void About(QWidget* /*parent*/, const QString& /*title*/, const QString& /*text*/) override { throw OverflowError(); }
};

// The shared objects the process has loaded whose path contains `folder`.
QStringList LoadedFrom(const char* folder) {
  struct Search {
    const char* folder;
    QStringList found;
  } search{folder, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t /*size*/, void* data) {
        auto* s = static_cast<Search*>(data);
        if (std::string_view(info->dlpi_name).find(s->folder) != std::string_view::npos) {
          s->found << QString::fromLocal8Bit(info->dlpi_name);
        }
        return 0;
      },
      &search);
  return search.found;
}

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

  // Reading a picture by its name makes Qt load every image-format plugin
  // (SVG with its library among them); nothing the window shows at start
  // needs one, and the menu bar's arrow for menus that do not fit is read
  // only when it is drawn.
  void theWindowIsBuiltWithoutImagePlugins() {
    const TForm1 form(CoordinateFile(kSample.toStdString()), *box_);
    QCOMPARE(LoadedFrom("/imageformats/"), QStringList());
    QCOMPARE(LoadedFrom("/iconengines/"), QStringList());
  }

  // ...and that arrow is the picture the desktop's style draws.
  void theMenuBarsArrowIsTheDesktopStylesOwn() {
    const QMenuBar bar;
    const auto* style = qobject_cast<const QProxyStyle*>(bar.style());
    QVERIFY(style != nullptr);
    for (const int size : {16, 32}) {
      const QImage arrow = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(size).toImage();
      QVERIFY(!arrow.isNull());
      QCOMPARE(arrow,
               style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(size).toImage());
    }
  }

  // "crystal FILE" reads that file, and the notice names it; without a file
  // the notice keeps its caption (the home folder's file is read, above).
  void theCommandLinesFileIsReadAndNamed_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("named");
    QTest::newRow("no file") << QStringList{QStringLiteral("--unknown-option")} << false;
    QTest::newRow("a file") << QStringList{QStringLiteral("cell.txt")} << true;
    QTest::newRow("the first of two, after an option")
        << QStringList{QStringLiteral("-x"), QStringLiteral("cell.txt"), QStringLiteral("other.txt")} << true;
  }
  void theCommandLinesFileIsReadAndNamed() {
    QFETCH(QStringList, args);
    QFETCH(bool, named);
    const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString cell = home.filePath(QStringLiteral("cell.txt"));
    QFile file(cell);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("40 -60 20\n-80 30 0\n");
    file.close();
    std::vector<std::string> utf8;
    for (const QString& arg : args)
      utf8.push_back(arg == QStringLiteral("cell.txt") ? cell.toStdString() : arg.toStdString());

    QImage shown;
    QString notice;
    QString tip;
    QTimer::singleShot(0, [&] {
      Type(*Form1, kGoodView);
      QTest::mouseClick(Form1->Controls().Button1, Qt::LeftButton);
      if (Form1->Area().Picture() != nullptr) shown = Pixels(Form1->Area());
      notice = Form1->Controls().StaticText1->text();
      tip = Form1->Controls().StaticText1->toolTip();
      Form1->close();
    });
    const int exitCode = RunProgram(*box_, utf8);
    qputenv("HOME", savedHome_);

    QCOMPARE(exitCode, 0);
    if (named) {
      QCOMPARE(box_->reports.size(), 0u);
      Reference reference(cell);
      reference.Axes(kGoodView);
      QCOMPARE(shown, Pixels(reference.area));
      QCOMPARE(notice, QStringLiteral("Файл координат: cell.txt"));
      QCOMPARE(tip, QStringLiteral("Файл координат: ") + cell);
    } else {
      QCOMPARE(box_->reports.size(), 1u);  // no solidstate.txt in the home folder
      QCOMPARE(box_->reports[0].text, QStringLiteral("File not found."));
      // Where the file goes, which the caption's drive C would not tell.
      QCOMPARE(tip, QStringLiteral("Файл координат: ") + home.filePath(QStringLiteral("solidstate.txt")));
      QVERIFY2(
          notice.startsWith(QStringLiteral("Файл координат: ")) && notice.endsWith(QStringLiteral("solidstate.txt")),
          qPrintable(notice));
    }
  }

  // A CIF named on the command line is opened once the window shows: its
  // structure is named and drawn; a broken one shows its error over the
  // window, which keeps the file it had.
  void aCifOnTheCommandLineOpensOnceTheWindowShows() {
    for (const char* name : {"rock_salt.cif", "broken.cif"}) {
      const QString cif = QStringLiteral(CRYSTAL_TEST_STRUCTURES "/") + QString::fromLatin1(name);
      box_->reports.clear();
      QString tip;
      bool shownFirst = false;
      QTimer::singleShot(0, [&] {
        shownFirst = Form1->isVisible();
        QTimer::singleShot(0, [&] {
          tip = Form1->Controls().StaticText1->toolTip();
          Form1->close();
        });
      });
      QCOMPARE(RunProgram(*box_, std::vector<std::string>{cif.toStdString()}), 0);
      QVERIFY(shownFirst);
      if (std::string_view(name) == "broken.cif") {
        QCOMPARE(box_->reports.size(), 1u);
        QVERIFY(box_->reports[0].text.contains(QStringLiteral("broken.cif")));
        QVERIFY(tip.startsWith(QStringLiteral("Файл координат: ")));
      } else {
        QCOMPARE(box_->reports.size(), 0u);
        QCOMPARE(tip, QStringLiteral("Файл структуры: ") + cif);
      }
    }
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

  // An error in a menu item's flow or in a dialog it opens goes to the box;
  // the next event is handled as usual.
  void anErrorInAMenuItemGoesToTheErrorBox_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("about box") << QStringLiteral("О Программе") << QStringLiteral("Floating point overflow.");
    QTest::newRow("notice") << QStringLiteral("Сохранить визуализацию") << QStringLiteral("File access denied.");
  }
  void anErrorInAMenuItemGoesToTheErrorBox() {
    QFETCH(QString, item);
    QFETCH(QString, text);
    FailingDialogs dialogs;
    TForm1 form(CoordinateFile(kSample.toStdString()), *box_, dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The items are chosen as the menu delivers them: by a queued event.
    QMetaObject::invokeMethod(
        &form, [&form, item] { TriggerMenuItem(form, item); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();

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

 private:
  RecordingErrorBox* box_;
  QByteArray savedHome_ = qgetenv("HOME");
};

}  // namespace crystal

int main(int argc, char* argv[]) {
  qunsetenv("LANGUAGE");  // a preference list there would come before LC_ALL
  qputenv("LC_ALL", crystal::kUserLanguage);
  crystal::RecordingErrorBox box;
  crystal::Application application(argc, argv);
  crystal::StartupTest test(box);
  return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"

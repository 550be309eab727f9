// The menu items and the test field on the real window: the dialogs are
// answered by the test, the files are read back, the print goes to a PDF file.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "app/application.h"
#include "app/main_form.h"
#include "app/menu_actions.h"
#include "app/plot_image.h"
#include "app/save_options_dialog.h"
#include "core/user_locale.h"
#include "form/form.h"
#include "form/help_texts.h"
#include "form/menu_texts.h"
#include "form/proposed_scale.h"
#include "form/save_options_form.h"
#include "plotarea/svg.h"
#include "tests/app/form_driver.h"
#include "tests/app/recording_error_box.h"
#include "tests/app/window_test_main.h"

namespace crystal {
namespace {

// Answers the dialogs as a user would have, and keeps what they were shown.
class AnsweringDialogs final : public MenuDialogs {
 public:
  struct Shown {
    QString title;
    QString text;
  };

  // The options as offered, unless the test drives the real dialog.
  std::optional<PictureOptions> AskSaveOptions(QWidget* parent, const PictureOptions& current,
                                               form::Size picture) override {
    offeredOptions.push_back(current);
    if (!driveOptions) return current;
    // Once the dialog runs its own loop and has the keyboard (the offscreen
    // platform activates no new window by itself), the test's keys reach it.
    QTimer::singleShot(0, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) qFatal("no save options dialog is open");
      dialog->activateWindow();
      if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
        qFatal("the save options dialog did not become active");
      }
      driveOptions(*static_cast<SaveOptionsDialog*>(dialog));
    });
    return SystemDialogs().AskSaveOptions(parent, current, picture);
  }
  // The options as offered, or else as the test answers them.
  std::optional<session::TurnSaveOptions> AskTurnSaveOptions(QWidget* /*parent*/,
                                                             const session::TurnSaveOptions& current,
                                                             form::Size /*picture*/) override {
    return turnOptions.value_or(current);
  }
  std::optional<std::filesystem::path> AskOpenFile(QWidget* /*parent*/,
                                                   const session::OpenQuestion& question) override {
    openAsked.push_back(question);
    return openAnswer;
  }
  std::optional<session::ChosenFile> AskSaveFile(QWidget* /*parent*/,
                                                 const session::SaveQuestion& /*question*/) override {
    ++saveAsked;
    return saveAnswer;
  }
  bool AskPrinter(QWidget* /*parent*/, const QString& /*title*/, QPrinter& printer) override {
    ++printAsked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    return true;
  }
  void Inform(QWidget* /*parent*/, const QString& title, const QString& text) override {
    notices.push_back({title, text});
  }
  void About(QWidget* /*parent*/, const QString& title, const QString& text) override {
    about.push_back({title, text});
  }

  std::function<void(SaveOptionsDialog&)> driveOptions;
  std::vector<PictureOptions> offeredOptions;
  std::optional<session::TurnSaveOptions> turnOptions;
  std::optional<session::ChosenFile> saveAnswer;
  std::vector<session::OpenQuestion> openAsked;
  std::optional<std::filesystem::path> openAnswer;
  QString pdfFile;
  int saveAsked = 0;
  int printAsked = 0;
  std::vector<Shown> notices;
  std::vector<Shown> about;
};

const QString kSample = QStringLiteral(CRYSTAL_SAMPLE_FILE);
// The manual's example: the sample cell's eight corners and first face centre.
constexpr int kManualExampleLines = 9;

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// What stands in the way of a save while it lasts: a folder without the
// right to write, or a limit on the size of the files this process writes,
// which fails a write part way as a full disk does.
enum class Obstacle { None, ReadOnlyFolder, SizeLimit };
class Obstructed {
 public:
  Obstructed(Obstacle obstacle, const QString& folder) : obstacle_(obstacle), folder_(folder) {
    if (obstacle_ == Obstacle::ReadOnlyFolder) QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    if (obstacle_ == Obstacle::SizeLimit) {
      getrlimit(RLIMIT_FSIZE, &saved_);
      const rlimit small{kSmallFile, saved_.rlim_max};
      setrlimit(RLIMIT_FSIZE, &small);
      std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    }
  }
  ~Obstructed() {
    if (obstacle_ == Obstacle::ReadOnlyFolder) {
      QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (obstacle_ == Obstacle::SizeLimit) setrlimit(RLIMIT_FSIZE, &saved_);
  }
  Obstructed(const Obstructed&) = delete;
  Obstructed& operator=(const Obstructed&) = delete;

 private:
  static constexpr rlim_t kSmallFile = 256;  // well below any picture's size

  Obstacle obstacle_;
  QString folder_;
  rlimit saved_{};
};

const QString kPrintTitle = QStringLiteral("Кристаллическая ячейка");

QString FocusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// A key as the user presses it: to the widget with the focus.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// The mnemonic of `text`, as Alt and the letter after "&" (a Cyrillic
// letter, which QTest's key names do not cover).
void PressMnemonic(const QString& text) {
  const QKeyCombination key = QKeySequence::mnemonic(text)[0];
  QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key.key(), QChar(key.key()).toLower(),
                      key.keyboardModifiers());
}

// Every pixel of `saved` is the raster's pixel under it, `zoom` times
// enlarged, opaque; or, with a transparent background, clear where the
// raster is white ground. True when some pixels are clear and some opaque white.
bool IsZoomedWithClearGround(const QImage& saved, const PlotArea& area, int zoom) {
  const Raster& raster = *area.Picture();
  bool clear = false, white = false;
  for (int y = 0; y < saved.height(); ++y) {
    for (int x = 0; x < saved.width(); ++x) {
      const QRgb pixel = saved.pixel(x, y);
      const QRgb below = 0xFF000000u | raster.Pixel(x / zoom, y / zoom);
      if (qAlpha(pixel) == 0 && below == qRgb(255, 255, 255)) {
        clear = true;
      } else if (pixel != below) {
        qWarning("pixel (%d, %d) is %08x, the raster's %08x", x, y, pixel, below);
        return false;
      }
      white = white || pixel == qRgb(255, 255, 255);
    }
  }
  return clear && white;
}

// A text as a PDF string literal holds it: big-endian UTF-16 after a byte
// order mark, with "(", ")" and the backslash escaped.
QByteArray PdfTextString(const QString& text) {
  QByteArray literal = "(\xFE\xFF";
  for (const QChar c : text) {
    for (const char byte : {char(c.unicode() >> 8), char(c.unicode() & 0xFF)}) {
      if (byte == '(' || byte == ')' || byte == '\\') literal += '\\';
      literal += byte;
    }
  }
  return literal + ')';
}

// A white page of this size with `picture` printed on it.
QImage PrintedSheet(const QSize& page, const QImage& picture) {
  QImage sheet(page, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  PaintPlaced(painter, PlaceOnPage({page.width(), page.height()}, {picture.width(), picture.height()}), picture);
  painter.end();
  return sheet;
}

// The bounding box of the pixels that differ from the page's ground.
QRect Painted(const QImage& page, QRgb ground) {
  QRect box;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (page.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

}  // namespace

class MenuTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = Show(kSample); }
  void cleanup() {
    form_.reset();
    dialogs_ = AnsweringDialogs();
    box_.reports.clear();
    qunsetenv("LC_ALL");
  }

  // Over an existing longer file: what is left is exactly the new picture.
  void savedPngIsTheRasterAsItStands() {
    Draw(kGoodView);
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cell.png"));
    WriteFile(path, QByteArray(4 << 20, 'x'));
    dialogs_.saveAnswer = session::ChosenFile{dir.filePath(QStringLiteral("cell")).toStdString(), PictureFormat::Png};
    TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));

    QVERIFY(box_.reports.empty());
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("cell.png")});
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), QSize(633, 575));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), Pixels(form_->Area()));
  }

  // The turn's options dialog offers the steps after the zoom, each with
  // its frames, and shows the options it was offered; the step chosen in
  // the list is the one it gives back.
  void theTurnsOptionsDialogOffersTheSteps() {
    SaveOptionsDialog dialog(form_.get(), SaveOptionsDialog::ForTurn{}, session::TurnSaveOptions{{2, true}, 15},
                             {633, 575});
    auto* steps = qobject_cast<QComboBox*>(dialog.Control("StepList"));
    QVERIFY(steps != nullptr);
    QCOMPARE(steps->count(), static_cast<int>(std::size(form::kTurnSteps)));
    QCOMPARE(steps->currentText(), QStringLiteral("15° (24 кадра)"));
    QCOMPARE(dialog.ChosenTurn(), (session::TurnSaveOptions{{2, true}, 15}));
    QCOMPARE(qobject_cast<QLabel*>(dialog.Control("StepLabel"))->buddy(), steps);
    steps->setCurrentIndex(0);
    QCOMPARE(dialog.ChosenTurn().step, 1.0);
    QCOMPARE(dialog.size(), QSize(form::kTurnSaveOptionsClientSize.Width, form::kTurnSaveOptionsClientSize.Height));
  }

  // «Сохранить вращение…» writes the file the renderer writes for the same
  // view, options and step, to the byte; the window's drawing stays.
  void theSavedTurnIsTheRenderersGif() {
    Draw(kGoodView);
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    const QImage drawing = Pixels(form_->Area());
    const QTemporaryDir dir;
    dialogs_.turnOptions = session::TurnSaveOptions{{2, true}, 90};
    dialogs_.saveAnswer = session::ChosenFile{dir.filePath(QStringLiteral("turn")).toStdString(), PictureFormat::Gif};
    TriggerMenuItem(*form_, QStringLiteral("Сохранить вращение…"));
    QVERIFY(box_.reports.empty());
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("turn.gif")});
    QCOMPARE(Pixels(form_->Area()), drawing);
    QCOMPARE(form_->Controls().Edit1->text(), QStringLiteral("30"));

    const QString rendered = dir.filePath(QStringLiteral("rendered.gif"));
    QCOMPARE(QProcess::execute(QStringLiteral(CRYSTAL_RENDER),
                               {"--alpha", "30", "--scale", "1", "--size", "10", "--file", kSample, "--turn", "90",
                                "--zoom", "2", "--transparent", "-o", rendered, "axes", "copies"}),
             0);
    QFile window(dir.filePath(QStringLiteral("turn.gif"))), renderer(rendered);
    QVERIFY(window.open(QIODevice::ReadOnly) && renderer.open(QIODevice::ReadOnly));
    const QByteArray windowBytes = window.readAll();
    QVERIFY(windowBytes.startsWith("GIF89a"));
    QVERIFY(windowBytes == renderer.readAll());
  }

  // The dialog in the window's font, its zoom lines giving the picture's
  // size; Tab walks it in the layout's order, the mnemonics reach the zoom
  // list and the check box, Enter saves. The next save offers the same.
  void theSaveOptionsChosenByKeyboardMakeThePictureAndHold() {
    Draw(kGoodView);
    QStringList focusOrder, zoomLines;
    bool modal = false, inTheWindowFont = false;
    dialogs_.driveOptions = [&](SaveOptionsDialog& dialog) {
      modal = dialog.isModal();
      inTheWindowFont = dialog.font() == form_->font();
      auto* list = static_cast<QComboBox*>(dialog.Control("ZoomList"));
      for (int i = 0; i < list->count(); ++i) zoomLines << list->itemText(i);
      for (int i = 0; i < 5; ++i, Press(Qt::Key_Tab)) focusOrder << FocusName();
      PressMnemonic(QStringLiteral("&Масштаб:"));
      Press(Qt::Key_Down);
      Press(Qt::Key_Down);
      PressMnemonic(QStringLiteral("&Прозрачный фон"));
      QTRY_VERIFY(dialog.Chosen().transparentBackground);  // a button's mnemonic clicks it after a short show
      Press(Qt::Key_Return);
    };
    const QTemporaryDir dir;
    dialogs_.saveAnswer =
        session::ChosenFile{dir.filePath(QStringLiteral("cell.png")).toStdString(), PictureFormat::Png};
    TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));

    QVERIFY(box_.reports.empty());
    QVERIFY(modal);
    QVERIFY(inTheWindowFont);
    QCOMPARE(focusOrder, QStringList({"ZoomList", "Transparent", "Save", "Cancel", "ZoomList"}));
    QCOMPARE(zoomLines.size(), 8);
    QCOMPARE(zoomLines.front(), QStringLiteral("×1 (633 × 575)"));
    QCOMPARE(zoomLines[2], QStringLiteral("×3 (1899 × 1725)"));
    QImage saved;
    QVERIFY(saved.load(dir.filePath(QStringLiteral("cell.png")), "PNG"));
    QCOMPARE(saved.size(), QSize(1899, 1725));
    QVERIFY(saved.hasAlphaChannel());
    QVERIFY(IsZoomedWithClearGround(saved.convertToFormat(QImage::Format_ARGB32), form_->Area(), 3));

    // The choice holds: the dialog shows it again, and Enter keeps it.
    int shownZoom = 0;
    bool shownTransparent = false;
    dialogs_.driveOptions = [&](SaveOptionsDialog& dialog) {
      shownZoom = static_cast<QComboBox*>(dialog.Control("ZoomList"))->currentIndex() + 1;
      shownTransparent = static_cast<QCheckBox*>(dialog.Control("Transparent"))->isChecked();
      Press(Qt::Key_Return);
    };
    dialogs_.saveAnswer =
        session::ChosenFile{dir.filePath(QStringLiteral("again.png")).toStdString(), PictureFormat::Png};
    TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));
    QCOMPARE(dialogs_.offeredOptions, (std::vector<PictureOptions>{{1, false}, {3, true}}));
    QCOMPARE(shownZoom, 3);
    QVERIFY(shownTransparent);
    QVERIFY(saved.load(dir.filePath(QStringLiteral("again.png")), "PNG"));
    QCOMPARE(saved.size(), QSize(1899, 1725));
  }

  // Esc or the cancel button, whatever was changed in the dialog: no file
  // dialog, no file, and the options before stay.
  void cancellingTheSaveOptionsWritesNothing() {
    Draw(kGoodView);
    dialogs_.driveOptions = [](SaveOptionsDialog& /*dialog*/) {
      Press(Qt::Key_Down);
      Press(Qt::Key_Escape);
    };
    const QTemporaryDir dir;
    dialogs_.saveAnswer =
        session::ChosenFile{dir.filePath(QStringLiteral("cell.png")).toStdString(), PictureFormat::Png};
    TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));
    dialogs_.driveOptions = [](SaveOptionsDialog& dialog) {
      static_cast<QCheckBox*>(dialog.Control("Transparent"))->setChecked(true);
      QTest::mouseClick(static_cast<QPushButton*>(dialog.Control("Cancel")), Qt::LeftButton);
    };
    TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));
    QCOMPARE(dialogs_.saveAsked, 0);
    QVERIFY(Entries(dir.path()).isEmpty());
    QVERIFY(box_.reports.empty());

    dialogs_.driveOptions = nullptr;
    dialogs_.saveAnswer.reset();
    TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));
    QCOMPARE(dialogs_.offeredOptions, (std::vector<PictureOptions>(3, PictureOptions{1, false})));
  }

  // The copy holds the figures since the last clearing only.
  void savedSvgIsTheVectorCopyOfTheLastDrawing() {
    Draw({"45", "2", "6"});
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    Draw(kGoodView);
    const QTemporaryDir dir;
    dialogs_.saveAnswer = session::ChosenFile{dir.filePath(QStringLiteral("cell")).toStdString(), PictureFormat::Svg};
    TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));

    QVERIFY(box_.reports.empty());
    QFile saved(dir.filePath(QStringLiteral("cell.svg")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    Reference reference(kSample);
    FigureLog figures(633, 575);
    reference.area.AddObserver(figures);
    reference.Axes(kGoodView, form_->ClientWidth(), form_->ClientHeight());
    QCOMPARE(bytes.toStdString(), figures.ToSvg());

    QSvgRenderer renderer(bytes);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(633, 575));
    // Drawn, it shows the axes' grey where the raster has them: on the vertical axis.
    QImage drawn(633, 575, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    QCOMPARE(drawn.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(drawn.pixel(336, 100), qRgb(128, 128, 128));
  }

  void aFailedWriteIsReportedAndLeavesNoFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("obstacle");
    // clang-format off
    QTest::newRow("a folder of that name") << "taken.png" << "под этим именем уже есть папка" << int(Obstacle::None);
    QTest::newRow("a missing folder") << "missing/cell.png" << "такой папки нет" << int(Obstacle::None);
    QTest::newRow("a folder without the right to write")
        << "cell.png" << "нет права на запись в эту папку" << int(Obstacle::ReadOnlyFolder);
    QTest::newRow("a write that stops part way")
        << "cell.svg" << "файл не записался целиком, возможно, на диске не хватает места" << int(Obstacle::SizeLimit);
    // clang-format on
  }
  void aFailedWriteIsReportedAndLeavesNoFile() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(int, obstacle);
    if (Obstacle(obstacle) == Obstacle::ReadOnlyFolder && geteuid() == 0) {
      QSKIP("the superuser may write into any folder");
    }
    Draw(kGoodView);
    const QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    const QString path = dir.filePath(name);
    dialogs_.saveAnswer = session::ChosenFile{path.toStdString(), PictureFormat::Png};
    {
      const Obstructed obstructed(Obstacle(obstacle), dir.path());
      TriggerMenuItem(*form_, QStringLiteral("Сохранить визуализацию"));
    }

    QCOMPARE(box_.reports.size(), 1u);
    QCOMPARE(box_.reports[0].title, QCoreApplication::applicationName());
    const QString expected = QStringLiteral("Не удалось сохранить рисунок в файл «%1»: %2 (").arg(path, reason);
    QVERIFY2(box_.reports[0].text.startsWith(expected), qPrintable(box_.reports[0].text));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("taken.png")});
    QVERIFY(Entries(dir.filePath(QStringLiteral("taken.png"))).isEmpty());
  }

  void printingRendersThePictureIntoAPdfFile() {
    Draw(kGoodView);
    const QTemporaryDir dir;
    dialogs_.pdfFile = dir.filePath(QStringLiteral("cell.pdf"));
    TriggerMenuItem(*form_, QStringLiteral("Печать"));

    QCOMPARE(dialogs_.printAsked, 1);
    QVERIFY(box_.reports.empty());
    QFile pdf(dialogs_.pdfFile);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(bytes.count("/Type /Page\n"), 1);
    // The raster goes in whole, as one image of its own size.
    QVERIFY(bytes.contains("/Subtype /Image"));
    QVERIFY(bytes.contains("/Width 633"));
    QVERIFY(bytes.contains("/Height 575"));
    // Losslessly, and shown without smoothing.
    QVERIFY(!bytes.contains("/DCTDecode"));
    QVERIFY(bytes.contains("/FlateDecode"));
    QVERIFY(!bytes.contains("/Interpolate true"));
    QVERIFY(bytes.contains(PdfTextString(kPrintTitle)));
  }

  // Each pixel of the picture becomes a square of k × k page pixels.
  void aLargePagePrintsEveryPixelAsASquareOfOneSize_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("factor");
    QTest::newRow("twice the picture exactly") << QSize(1266, 1150) << 2;
    QTest::newRow("just under three times") << QSize(1898, 2000) << 2;
    QTest::newRow("height decides") << QSize(2600, 1800) << 3;
    QTest::newRow("a 300 dpi A4 page") << QSize(2480, 3508) << 3;
  }
  void aLargePagePrintsEveryPixelAsASquareOfOneSize() {
    QFETCH(QSize, page);
    QFETCH(int, factor);
    QImage picture(633, 575, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    const QImage sheet = PrintedSheet(page, picture);

    const QRect box = Painted(sheet, qRgb(255, 255, 255));
    QCOMPARE(box.size(), picture.size() * factor);
    QVERIFY(qAbs(box.left() - (page.width() - 1 - box.right())) <= 1);
    QVERIFY(qAbs(box.top() - (page.height() - 1 - box.bottom())) <= 1);
    for (int y = 0; y < box.height(); ++y) {
      for (int x = 0; x < box.width(); ++x) {
        if (sheet.pixel(box.left() + x, box.top() + y) != picture.pixel(x / factor, y / factor)) {
          QFAIL(qPrintable(QStringLiteral("page pixel %1,%2 of the picture differs").arg(x).arg(y)));
        }
      }
    }
  }

  // Up to twice the picture's size the factor is 1: the picture prints pixel
  // for pixel, centred, and a smaller page cuts it rather than blurring it.
  void aSmallPagePrintsThePicturePixelForPixelCentred_data() {
    QTest::addColumn<QSize>("page");
    QTest::newRow("upright page") << QSize(700, 1100);
    QTest::newRow("landscape page") << QSize(1200, 600);
    QTest::newRow("the picture's own size") << QSize(633, 575);
    QTest::newRow("narrower than the picture") << QSize(500, 800);
    QTest::newRow("smaller than the picture") << QSize(300, 300);
  }
  void aSmallPagePrintsThePicturePixelForPixelCentred() {
    QFETCH(QSize, page);
    QImage picture(633, 575, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    const QImage sheet = PrintedSheet(page, picture);

    QRect placed(QPoint(0, 0), picture.size());
    placed.moveCenter(QRect(QPoint(0, 0), page).center());
    QCOMPARE(Painted(sheet, qRgb(255, 255, 255)), placed & sheet.rect());
    for (const QPoint at : {placed.topLeft(), placed.center(), placed.bottomRight()}) {
      if (!sheet.rect().contains(at)) continue;
      QCOMPARE(sheet.pixel(at), picture.pixel(at - placed.topLeft()));
    }
  }

  // Ctrl+C anywhere but in a field copies the picture: "image/png" decodes
  // to the raster pixel for pixel, at its own size.
  void ctrlCOnAButtonCopiesThePicture() {
    QCOMPARE(form_->Controls().N8->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    Draw(kGoodView);
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    form_->Controls().Button2->setFocus();
    QTest::keyClick(form_->Controls().Button2, Qt::Key_C, Qt::ControlModifier);

    QVERIFY(box_.reports.empty());
    QVERIFY(dialogs_.notices.empty());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(QStringLiteral("image/png")));
    const QImage pasted = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(pasted.size(), QSize(633, 575));
    QCOMPARE(pasted.convertToFormat(QImage::Format_RGB32), Pixels(form_->Area()));
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), Pixels(form_->Area()));
  }

  // The field's own Ctrl+C wins over the window's: its selected text is copied.
  void ctrlCInAFieldCopiesItsSelectedText_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("a parameter field") << QStringLiteral("Edit2");
    QTest::newRow("the read-only test field") << QStringLiteral("Edit5");
  }
  void ctrlCInAFieldCopiesItsSelectedText() {
    QFETCH(QString, field);
    Draw({"30", "1.25", "10"});
    auto* edit = form_->findChild<QLineEdit*>(field);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    edit->setFocus();
    edit->setSelection(1, 3);
    const QString selected = edit->selectedText();
    QVERIFY(!selected.isEmpty());
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/png")));
    QVERIFY(dialogs_.notices.empty());
  }

  void copyBeforeAnyDrawingSaysSoAndLeavesTheClipboard() {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    form_->Controls().Button1->setFocus();
    QTest::keyClick(form_->Controls().Button1, Qt::Key_C, Qt::ControlModifier);
    TriggerMenuItem(*form_, QStringLiteral("Копировать изображение"));

    QCOMPARE(dialogs_.notices.size(), 2u);
    for (const AnsweringDialogs::Shown& notice : dialogs_.notices) {
      QCOMPARE(notice.title, QStringLiteral("Копировать изображение"));
      QVERIFY(notice.text.startsWith(QStringLiteral("Пока нечего копировать")));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(box_.reports.empty());
  }

  void exitClosesTheWindow() {
    TriggerMenuItem(*form_, QStringLiteral("Выход"));
    QVERIFY(!form_->isVisible());
  }

  void aboutNamesTheProgramItsFileAndQt() {
    TriggerMenuItem(*form_, QStringLiteral("О Программе"));
    QCOMPARE(dialogs_.about.size(), 1u);
    const AnsweringDialogs::Shown& about = dialogs_.about[0];
    QCOMPARE(about.title, QStringLiteral("О программе"));
    const QString program = QString::fromUtf8(form::kProgramNameAndVersion);
    QVERIFY(form_->windowTitle().startsWith(program + u' '));
    QVERIFY(about.text.contains(program));
    QVERIFY(about.text.contains(kSample.toHtmlEscaped()));
    QVERIFY(about.text.contains(QStringLiteral("Qt: ") + QString::fromLatin1(qVersion())));
  }

  // The help names the file in use: one given after the window was built too.
  void aboutAndTheManualNameAFileGivenLater() {
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));  // opened, then closed
    QTextBrowser* manual = form_->findChild<QTextBrowser*>();
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    QTest::keyClick(manual, Qt::Key_Escape);
    QVERIFY(!manual->isVisible());
    const QString chosen = QDir::temp().filePath(QStringLiteral("ячейка графита.txt"));
    form_->UseFile(CoordinateFile::Chosen(QFile::encodeName(chosen).toStdString()));
    TriggerMenuItem(*form_, QStringLiteral("О Программе"));
    QCOMPARE(dialogs_.about.size(), 1u);
    QVERIFY(dialogs_.about[0].text.contains(chosen.toHtmlEscaped()));
    QVERIFY(!dialogs_.about[0].text.contains(kSample.toHtmlEscaped()));
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));
    QVERIFY(form_->findChild<QTextBrowser*>()->toPlainText().contains(chosen));
  }

  void theManualQuotesTheSampleCellsFirstLines() {
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));
    QFile sample(kSample);
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QStringList lines;
    for (int i = 0; i < kManualExampleLines; ++i) lines << QString::fromLatin1(sample.readLine()).trimmed();
    const QString text = form_->findChild<QTextBrowser*>()->toPlainText();
    QVERIFY2(text.contains(lines.join(u'\n')), qPrintable(text));
  }

  void theManualOpensOverTheWindowWithinTheScreenAndClosesOnEsc() {
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));
    QTextBrowser* manual = form_->findChild<QTextBrowser*>();
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    QVERIFY(manual->screen()->availableGeometry().contains(manual->frameGeometry()));
    QVERIFY(form_->frameGeometry().intersects(manual->frameGeometry()));
    QTest::keyClick(manual, Qt::Key_Escape);
    QVERIFY(!manual->isVisible());
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));  // and opens again
    QVERIFY(manual->isVisible());
  }

  void theNoticeAndTheAboutBoxGiveTheCoordinateFilesPath() {
    QVERIFY(form_->Controls().StaticText1->toolTip().contains(kSample));
    bool selectable = false;
    QTimer::singleShot(0, [&selectable] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      selectable = box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
      box->accept();
    });
    const session::HelpText about{form::kAboutTitle, form::AboutText(), {{"file", kSample.toStdString()}}};
    SystemDialogs().About(form_.get(), QString::fromUtf8(form::kAboutTitle), AboutHtml(about));
    QVERIFY(selectable);
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));
    QVERIFY(form_->findChild<QTextBrowser*>()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  }

  // «Открыть…», first in «Файл», or Ctrl+O asks with the session's question;
  // a CIF chosen is drawn as a structure: the notice names it, Edit2 holds
  // the scale proposed for its cell, and the commands draw it.
  void openAsksForAFileAndACifChosenIsDrawn() {
    QCOMPARE(form_->Controls().N1->actions().constFirst(), form_->Controls().N9);
    QCOMPARE(form_->Controls().N9->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    const std::filesystem::path cif = std::filesystem::path(CRYSTAL_TEST_STRUCTURES) / "rock_salt.cif";
    dialogs_.openAnswer = cif;
    form_->Controls().Button1->setFocus();
    QTest::keyClick(form_->Controls().Button1, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs_.openAsked.size(), 1u);
    QCOMPARE(QString::fromUtf8(dialogs_.openAsked[0].title), QStringLiteral("Открыть"));
    QCOMPARE(dialogs_.openAsked[0].folder, std::filesystem::path(CRYSTAL_SAMPLE_FILE).parent_path());
    const QLabel* notice = form_->Controls().StaticText1;
    QCOMPARE(notice->toolTip(), QStringLiteral("Файл структуры: ") + QString::fromStdString(cif.string()));
    const QString scale = QString::fromStdString(form::ProposedScaleText(5.64, UserDecimalSymbol()));
    QCOMPARE(form_->Controls().Edit2->text(), scale);
    form_->Controls().Edit1->setText(QStringLiteral("30"));
    form_->Controls().Edit3->setText(QStringLiteral("10"));
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    QVERIFY(box_.reports.empty());
    QVERIFY(form_->Controls().Image1->accessibleDescription().contains(QStringLiteral("вдоль a, b и c")));

    dialogs_.openAnswer.reset();  // a cancel changes nothing
    TriggerMenuItem(*form_, QStringLiteral("Открыть…"));
    QCOMPARE(dialogs_.openAsked.size(), 2u);
    QCOMPARE(notice->toolTip(), QStringLiteral("Файл структуры: ") + QString::fromStdString(cif.string()));
  }

  // The system's dialog lists coordinate files, CIF files and every file,
  // opens in the folder asked, and hands over the file chosen in it.
  void theOpenDialogListsTheFileKindsAndGivesTheChosenFile() {
    constexpr std::array kTypes{session::OpenFileType{form::kCoordinateFilesType, "*.txt"},
                                session::OpenFileType{form::kCifFilesType, "*.cif"},
                                session::OpenFileType{form::kAllFilesType, ""}};
    const QString folder = QStringLiteral(CRYSTAL_TEST_STRUCTURES);
    const session::OpenQuestion question{form::kOpenTitle, kTypes, folder.toStdString()};
    for (const bool choose : {true, false}) {
      QStringList filters;
      QString openedIn;
      QTimer::singleShot(0, [&, choose] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) qFatal("no file dialog is open");
        filters = dialog->nameFilters();
        openedIn = dialog->directory().absolutePath();
        if (!choose) {
          dialog->reject();
          return;
        }
        dialog->selectFile(QDir(folder).filePath(QStringLiteral("diamond.cif")));
        static_cast<QDialog*>(dialog)->accept();
      });
      const std::optional<std::filesystem::path> chosen = SystemDialogs().AskOpenFile(form_.get(), question);
      QCOMPARE(filters, (QStringList{QStringLiteral("Файлы координат (*.txt)"), QStringLiteral("Файлы CIF (*.cif)"),
                                     QStringLiteral("Все файлы (*)")}));
      QCOMPARE(openedIn, QDir(folder).absolutePath());
      QCOMPARE(chosen.has_value(), choose);
      if (chosen) QCOMPARE(*chosen, std::filesystem::path(CRYSTAL_TEST_STRUCTURES) / "diamond.cif");
    }
  }

  // The save dialog opens at first in the pictures folder, then, for the
  // rest of the run, in the folder of the file last chosen in it; a
  // cancelled dialog changes nothing.
  void theSaveDialogOpensWhereTheLastPictureWent() {
    constexpr std::array kTypes{session::FileType{form::kPngFileType, PictureFormat::Png},
                                session::FileType{form::kSvgFileType, PictureFormat::Svg}};
    const session::SaveQuestion kSaveQuestion{form::kSaveTitle, kTypes, "crystal.png"};
    const QTemporaryDir slides, report;
    QString openedIn;
    // Notes the folder the dialog opens in, then chooses `file` in it, or
    // cancels it for none.
    const auto answer = [&openedIn](const QString& file) {
      QTimer::singleShot(0, [&openedIn, file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) qFatal("no file dialog is open");
        openedIn = dialog->directory().absolutePath();
        if (file.isEmpty()) {
          dialog->reject();
          return;
        }
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own, as its Save button does
      });
    };
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    struct Step {
      QString chosen;  // empty: cancelled
      QString openedIn;
    };
    for (const Step& step :
         {Step{slides.filePath(QStringLiteral("cell.png")), QFileInfo(pictures).isDir() ? pictures : QDir::homePath()},
          Step{report.filePath(QStringLiteral("cell.svg")), slides.path()}, Step{QString(), report.path()},
          Step{report.filePath(QStringLiteral("copies.png")), report.path()}}) {
      answer(step.chosen);
      const std::optional<session::ChosenFile> target = SystemDialogs().AskSaveFile(form_.get(), kSaveQuestion);
      QCOMPARE(openedIn, QDir(step.openedIn).absolutePath());
      QCOMPARE(target.has_value(), !step.chosen.isEmpty());
      if (target) QCOMPARE(QString::fromStdString(target->path), step.chosen);
    }
  }

  void theManualIsOneScrollableWindow() {
    qputenv("LC_ALL", "ru_RU.UTF-8");
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));
    TriggerMenuItem(*form_, QStringLiteral("Руководство"));
    const QList<QTextBrowser*> manuals = form_->findChildren<QTextBrowser*>();
    QCOMPARE(manuals.size(), 1);
    QTextBrowser* manual = manuals[0];
    QVERIFY(manual->isWindow());
    QVERIFY(manual->isVisible());
    QCOMPARE(manual->windowTitle(), QStringLiteral("Руководство"));
    const QString text = manual->toPlainText();
    QVERIFY(text.contains(kSample));
    QVERIFY(text.contains(QStringLiteral("сейчас это «,»")));
    QVERIFY(text.contains(QStringLiteral("File not found")));
    QVERIFY(manual->verticalScrollBar()->maximum() > 0);
  }

  // The test field after a first good command, then after a second one, as
  // typed into the fields (the session's tests hold the other cases).
  void theTestFieldShowsTheParametersOfTheLastCommandThatStoredThemAll_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("reports");
    const QString first = QStringLiteral("30°; 1; 10");
    // clang-format off
    QTest::newRow("a good command") << kSample << "12.5" << "0.25" << "7.6" << "12.5°; 0.25; 8" << 0;
    QTest::newRow("Alpha rejected") << kSample << "x" << "2" << "3" << first << 1;
    QTest::newRow("file missing after the store") << "missing.txt" << "45" << "2" << "3" << "45°; 2; 3" << 2;
    // clang-format on
  }
  void theTestFieldShowsTheParametersOfTheLastCommandThatStoredThemAll() {
    QFETCH(QString, file);
    QFETCH(QString, alpha);
    QFETCH(QString, scale);
    QFETCH(QString, size);
    QFETCH(QString, shown);
    QFETCH(int, reports);
    const QTemporaryDir dir;
    form_ = Show(QDir(dir.path()).filePath(file));
    Draw(kGoodView);
    QCOMPARE(form_->Controls().Edit5->text(), QStringLiteral("30°; 1; 10"));
    const QByteArray a = alpha.toLatin1(), s = scale.toLatin1(), z = size.toLatin1();
    Draw({a.constData(), s.constData(), z.constData()});
    QCOMPARE(form_->Controls().Edit5->text(), shown);
    QCOMPARE(box_.reports.size(), std::size_t(reports));
  }

  void theTestFieldUsesTheUsersDecimalSymbolAndGivesRadiansInItsTip() {
    qputenv("LC_ALL", "ru_RU.UTF-8");
    Draw({"30", "1,5", "10"});
    QCOMPARE(form_->Controls().Edit5->text(), QStringLiteral("30°; 1,5; 10"));
    // 30.001 degrees with the program's 3.14 for a half turn and 1.57 for a quarter.
    const QString tip = form_->Controls().Edit5->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("Alpha: 30° = 0,523351 рад")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Beta: 1,04665 рад")), qPrintable(tip));
  }

  void theTestFieldIsReadOnlyAndTheCopiesLeaveIt() {
    Draw(kGoodView);
    QVERIFY(form_->Controls().Edit5->isReadOnly());
    QTest::keyClicks(form_->Controls().Edit5, QStringLiteral("abc"));
    Type(*form_, {"45", "2", "3"});
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    QCOMPARE(form_->Controls().Edit5->text(), QStringLiteral("30°; 1; 10"));
  }

 private:
  std::unique_ptr<TForm1> Show(const QString& file) {
    auto form = std::make_unique<TForm1>(CoordinateFile(file.toStdString()), box_, dialogs_);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) qFatal("the window did not become active");
    return form;
  }

  void Draw(const Texts& texts) {
    Type(*form_, texts);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
  }

  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
  }

  AnsweringDialogs dialogs_;
  RecordingErrorBox box_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace crystal

CRYSTAL_WINDOW_TEST_MAIN(crystal::MenuTest)

#include "menu_test.moc"

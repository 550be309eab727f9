// Drives the real main window: types into its fields, clicks its buttons and
// checks what the screen shows against the core's own rendering of the same
// run, the error box's reports, the keyboard and the layout.
#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/drawings.h"
#include "app/form_rect.h"
#include "app/main_form.h"
#include "app/plot_image.h"
#include "core/commands.h"
#include "form/form.h"
#include "form/turn.h"
#include "tests/app/form_driver.h"
#include "tests/app/recording_error_box.h"
#include "tests/app/window_test_main.h"

namespace crystal {
namespace {

QScrollArea* Scroller(const TForm1& form) { return qobject_cast<QScrollArea*>(form.centralWidget()); }

// What the screen shows of a widget of the window.
QImage OnScreen(const TForm1& form, const QWidget* widget) {
  const QPoint at = widget->mapTo(&form, QPoint(0, 0));
  return form.screen()
      ->grabWindow(form.winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// One notch of the wheel (`delta`, in eighths of a degree) over `widget`, as
// the window system delivers it: spontaneous, so that a widget that does
// not use the wheel passes it on to its parent.
void TurnWheel(QWidget* widget, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(2, 2);
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  QApplication::instance()->notify(widget, &event);  // sendEvent would take the mark off
}

QString ShownText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  return {};
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = Show(QStringLiteral(CRYSTAL_SAMPLE_FILE)); }
  void cleanup() {
    form_.reset();
    box_.reports.clear();
    qunsetenv("LC_ALL");
  }

  void componentsFollowTheLayout() {
    for (const form::Component& c : form::Components()) {
      const QString name = QString::fromUtf8(c.Name);
      const auto* widget = form_->findChild<QWidget*>(name);
      QVERIFY2(widget != nullptr, qPrintable(name));
      const QWidget* expectedParent = c.Parent == form::kFormName
                                          ? Scroller(*form_)->widget()
                                          : form_->findChild<QWidget*>(QString::fromUtf8(c.Parent));
      QCOMPARE(widget->parentWidget(), expectedParent);
      QCOMPARE(widget->geometry(), QRect(c.Place.Left, c.Place.Top, c.Place.Width, c.Place.Height));
      // StaticText1 names the coordinate file on Linux (aDroppedFileIsReadByTheNextCommandAndNamed).
      if (c.Name != "StaticText1") QCOMPARE(ShownText(widget), QString::fromUtf8(c.Caption));
      QCOMPARE(widget->font().pixelSize(), 11);
      if (const auto* field = qobject_cast<const QLineEdit*>(widget)) QCOMPARE(field->isReadOnly(), c.ReadOnly);
    }
  }

  void windowFollowsItsDesign() {
    QCOMPARE(form_->windowTitle().toUtf8(),
             QByteArray("Quorvane Version 0.1vevu (\xD0\x94\xD0\xBE\xD1\x81\xD1\x82\xD1\x83\xD0\xBF\xD0\xBD\xD0\xBE "
                        "\xD0\xB3\xD1\x80\xD0\xB0\xD1\x84\xD0\xBE\xD0\xBF\xD0\xBE\xD1\x81\xD1\x82\xD1\x80\xD0\xBE"
                        "\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5 10 \xD1\x8F\xD1\x87\xD0\xB5\xD0\xB5\xD0\xBA  \xD0\xBF"
                        "\xD0\xBE 3 \xD0\xBA\xD0\xBE\xD0\xBE\xD1\x80\xD0\xB4\xD0\xB8\xD0\xBD\xD0\xB0\xD1\x82\xD0\xB0"
                        "\xD0\xBC \xD0\xB8 \xD0\xB8\xD1\x85 \xD0\xB2\xD1\x80\xD0\xB0\xD1\x89\xD0\xB5\xD0\xBD\xD0\xB8"
                        "\xD0\xB5)"));
    QCOMPARE(form_->frameGeometry(), QRect(72, 119, 972, 668));
    QVERIFY(form_->windowFlags().testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    QVERIFY(form_->minimumSize() != form_->maximumSize());
    QCOMPARE(Scroller(*form_)->widget()->size(), QSize(961, 607));
    QVERIFY(form_->ClientWidth() >= 961 && form_->ClientHeight() >= 607);
    QCOMPARE(form_->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32),
             DrawWindowIcon().convertToFormat(QImage::Format_RGB32));
  }

  // On a screen that holds the designed place the window keeps it exactly
  // (above); a smaller screen's available area takes it moved inside and,
  // where that area is smaller still, shrunk, with its content scrolling.
  // ctest runs this on screens of 1024 x 768 and 800 x 600 as well.
  void windowLiesWithinTheScreen() {
    const QRect available = form_->screen()->availableGeometry();
    const QRect frame = form_->frameGeometry();
    QCOMPARE(frame, ToQRect(form::MovedIntoScreen(form::kWindowPlace, ToFormRect(available))));
    QVERIFY(available.contains(frame));
    if (available.contains(ToQRect(form::kWindowPlace))) QCOMPARE(frame, QRect(72, 119, 972, 668));
    const QScrollArea* scroller = Scroller(*form_);
    if (frame.width() < form::kWindowPlace.Width) QVERIFY(scroller->horizontalScrollBar()->maximum() > 0);
    if (frame.height() < form::kWindowPlace.Height) QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
  }

  // The bar's menus and their items as the form's table lists them, each
  // item with its caption and its key, which the menu shows beside it.
  void menuHasItsItems() {
    QCOMPARE(form_->Controls().N1->title(), QStringLiteral("Файл"));
    QCOMPARE(form_->Controls().N8->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    const QList<QAction*> bar = form_->Controls().MainMenu1->actions();
    const std::vector<const form::MenuItem*> menus = form::MenuItemsUnder(form::kMenuName);
    QCOMPARE(bar.size(), qsizetype(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
      QMenu* menu = bar[qsizetype(m)]->menu();
      QCOMPARE(menu->objectName(), QString::fromUtf8(menus[m]->Name));
      QCOMPARE(menu->title(), QString::fromUtf8(menus[m]->Caption));
      const std::vector<const form::MenuItem*> items = form::MenuItemsUnder(menus[m]->Name);
      QCOMPARE(menu->actions().size(), qsizetype(items.size()));
      for (std::size_t i = 0; i < items.size(); ++i) {
        const QAction* item = menu->actions()[qsizetype(i)];
        QCOMPARE(item->objectName(), QString::fromUtf8(items[i]->Name));
        QCOMPARE(item->text(), QString::fromUtf8(items[i]->Caption));
        QCOMPARE(item->shortcut(), QKeySequence(QString::fromUtf8(items[i]->Shortcut)));
      }
    }
  }

  void focusStartsInEdit1AndTabFollowsTheLayout() {
    QCOMPARE(QApplication::focusWidget(), form_->Controls().Edit1);
    const QList<QWidget*> forward{form_->Controls().Edit2, form_->Controls().Edit3,   form_->Controls().Button1,
                                  form_->Controls().Edit5, form_->Controls().BitBtn1, form_->Controls().Button2,
                                  form_->Controls().Edit1};
    for (QWidget* next : forward) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget(), *it);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->Controls().Edit1);
  }

  void enterInAFieldRunsNothing() {
    Type(*form_, kGoodView);
    for (QLineEdit* field :
         {form_->Controls().Edit1, form_->Controls().Edit2, form_->Controls().Edit3, form_->Controls().Edit5}) {
      field->setFocus();
      QTest::keyClick(field, Qt::Key_Return);
      QTest::keyClick(field, Qt::Key_Enter);
    }
    QVERIFY(form_->Area().Picture() == nullptr);
    QVERIFY(box_.reports.empty());
  }

  void spaceOrEnterClicksAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
  }
  void spaceOrEnterClicksAFocusedButton() {
    QFETCH(int, key);
    Type(*form_, kGoodView);
    form_->Controls().Button1->setFocus();
    QTest::keyClick(form_->Controls().Button1, static_cast<Qt::Key>(key));
    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    reference.Axes(kGoodView);
    QCOMPARE(Pixels(form_->Area()), Pixels(reference.area));
  }

  void beforeAnyCommandThePlotAreaShowsTheBackground() {
    QImage expected(form_->Controls().Image1->size(), QImage::Format_RGB32);
    expected.fill(form_->palette().color(QPalette::Window));
    QCOMPARE(OnScreen(*form_, form_->Controls().Image1), expected);
  }

  void theCommandsShowWhatTheCoreDraws() {
    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    reference.Axes(kGoodView);
    QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), Pixels(reference.area));

    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    reference.plotter.TranslatedCopies();
    QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), Pixels(reference.area));
    QVERIFY(box_.reports.empty());
  }

  void copiesFirstDrawOnANewWhiteRaster() {
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    reference.plotter.TranslatedCopies();
    QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), Pixels(reference.area));
  }

  void theDrawingComesBackAfterTheWindowWasHidden() {
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    const QImage drawn = Pixels(form_->Area());
    form_->showMinimized();
    form_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), drawn);
  }

  void emptyFieldsAreReportedAfterTheAreaTurnedWhite() {
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_.reports.size(), 1u);
    const ErrorReport& report = box_.reports.front();
    QCOMPARE(report.title, QCoreApplication::applicationName());
    QCOMPARE(report.title, QStringLiteral("app_window_test"));  // from the test program's file name
    QCOMPARE(report.text, QStringLiteral("'' is not a valid floating point value."));
    QImage white(form_->Controls().Image1->size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(Behind(report, *form_->Controls().Image1), white);

    // After OK the window takes input again and the next click starts afresh.
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_.reports.size(), 1u);
    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    reference.Axes(kGoodView);
    QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), Pixels(reference.area));
  }

  // A pasted NUL character does not cut the quoted text short.
  void aTextWithANulCharacterIsQuotedWhole() {
    const QString text = QStringLiteral("3") + QChar(u'\0') + QStringLiteral("0");
    Type(*form_, kGoodView);
    form_->Controls().Edit1->setText(text);
    QCOMPARE(form_->Controls().Edit1->text(), text);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_.reports.size(), 1u);
    QCOMPARE(box_.reports[0].text, "'" + text + QStringLiteral("' is not a valid floating point value."));
  }

  void aMissingFileIsReportedAndTheAxesStay() {
    const QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("solidstate.txt"));
    form_ = Show(missing);
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_.reports.size(), 1u);
    QCOMPARE(box_.reports[0].text, QStringLiteral("File not found."));

    Reference reference(missing);
    QVERIFY_THROWS_EXCEPTION(std::exception, reference.Axes(kGoodView));
    QCOMPARE(Behind(box_.reports[0], *form_->Controls().Image1), Pixels(reference.area));
    QVERIFY(form_->isEnabled());
  }

  // A dropped file is read by the next command; the drawing stays until
  // then. Of the URLs dragged the first local file counts; a drag of text or
  // of a web address changes nothing.
  void aDroppedFileIsReadByTheNextCommandAndNamed() {
    const QTemporaryDir dir;
    const QString cell = dir.filePath(QStringLiteral("ячейка.txt"));
    QFile file(cell);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("40 -60 20\n-80 30 0\n");
    file.close();
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    const QImage before = Pixels(form_->Area());
    QLabel* notice = form_->Controls().StaticText1;
    // The program's own file, here the sample, by its path: on Linux the
    // caption's drive C does not exist.
    const QString own = QStringLiteral("Файл координат: ") + QStringLiteral(CRYSTAL_SAMPLE_FILE);
    QCOMPARE(notice->toolTip(), own);
    QCOMPARE(notice->text(), notice->fontMetrics().elidedText(own, Qt::ElideMiddle, notice->contentsRect().width()));

    QMimeData text;
    text.setText(cell);
    QVERIFY(!Drop(text));
    QCOMPARE(notice->toolTip(), own);

    QMimeData urls;
    urls.setUrls({QUrl(QStringLiteral("https://example.org/cell.txt")), QUrl::fromLocalFile(cell),
                  QUrl::fromLocalFile(QStringLiteral(CRYSTAL_SAMPLE_FILE))});
    QVERIFY(Drop(urls));
    QCOMPARE(notice->text(), QStringLiteral("Файл координат: ячейка.txt"));
    QCOMPARE(notice->toolTip(), QStringLiteral("Файл координат: ") + cell);
    QCOMPARE(Pixels(form_->Area()), before);

    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QVERIFY(box_.reports.empty());
    Reference reference(cell);
    reference.Axes(kGoodView);
    QCOMPARE(Pixels(form_->Area()), Pixels(reference.area));
  }

  // A dropped CIF is read at once, as one the menu opens: the notice names
  // its structure, the drawing stays until the next command.
  void aDroppedCifIsOpenedAsAStructure() {
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    const QImage before = Pixels(form_->Area());
    const QString cif = QStringLiteral(CRYSTAL_TEST_STRUCTURES "/diamond.cif");
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(cif)});
    QVERIFY(Drop(urls));
    QCOMPARE(form_->Controls().StaticText1->toolTip(), QStringLiteral("Файл структуры: ") + cif);
    QCOMPARE(Pixels(form_->Area()), before);
    QVERIFY(box_.reports.empty());
  }

  // A long name is shortened to the notice's frame; the tool tip keeps it whole.
  void aLongNameStaysWithinTheNotice() {
    const QString name = QString(QStringLiteral("координаты кристалла ")).repeated(6) + QStringLiteral(".txt");
    const QString path = QDir::temp().filePath(name);
    form_->UseFile(CoordinateFile::Chosen(QFile::encodeName(path).toStdString()));
    const QLabel* notice = form_->Controls().StaticText1;
    QCOMPARE(notice->geometry(), QRect(648, 32, 311, 17));
    QVERIFY(notice->text().contains(QChar(0x2026)));
    QVERIFY(notice->text().endsWith(QStringLiteral(".txt")));
    QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->contentsRect().width());
    QCOMPARE(notice->toolTip(), QStringLiteral("Файл координат: ") + path);

    // A missing chosen file is reported as the program's own would be.
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_.reports.size(), 1u);
    QCOMPARE(box_.reports[0].text, QStringLiteral("File not found."));
  }

  void theDecimalSymbolIsTheEnvironmentsAtEachClick() {
    const Texts commaView{"30,5", "1", "10"};
    Type(*form_, commaView);
    qputenv("LC_ALL", "C");
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_.reports.size(), 1u);
    QCOMPARE(box_.reports[0].text, QStringLiteral("'30,5' is not a valid floating point value."));

    qputenv("LC_ALL", "ru_RU.UTF-8");
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QCOMPARE(box_.reports.size(), 1u);
    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    reference.Axes({"30.5", "1", "10"});
    QCOMPARE(Pixels(form_->Area()), Pixels(reference.area));
  }

  // A client area narrower than the raster: scroll bars come up, the next
  // clearing reaches only the visible columns, and scrolling moves everything.
  void aNarrowClientAreaClearsOnlyItsColumns() {
    // At 80 degrees the Y axis runs nearly level through the columns that the
    // narrow window's clearing does not reach.
    const Texts flat{"80", "1", "10"};
    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    Type(*form_, flat);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    reference.Axes(flat);
    reference.plotter.TranslatedCopies();

    form_->resize(500, form_->height());
    QScrollArea* scroller = Scroller(*form_);
    QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
    QCOMPARE(form_->ClientWidth(), 500);
    QCOMPARE(form_->ClientHeight(),
             form_->height() - form_->Controls().MainMenu1->height() - scroller->horizontalScrollBar()->height());

    const Texts steeper{"45", "1", "10"};
    Type(*form_, steeper);
    form_->Controls().Button1->setFocus();  // out of view: the keyboard reaches it
    QTest::keyClick(form_->Controls().Button1, Qt::Key_Space);
    reference.Axes(steeper, 500, form_->ClientHeight());
    QVERIFY(box_.reports.empty());
    QCOMPARE(form_->Controls().Image1->grab().toImage().convertToFormat(QImage::Format_RGB32), Pixels(reference.area));
    QVERIFY(Pixels(reference.area).copy(500, 0, 133, 575) != FullyCleared(steeper).copy(500, 0, 133, 575));

    scroller->horizontalScrollBar()->setValue(0);
    const QPoint before = form_->Controls().Image1->mapTo(form_.get(), QPoint(0, 0));
    const QPoint buttonBefore = form_->Controls().Button1->mapTo(form_.get(), QPoint(0, 0));
    scroller->horizontalScrollBar()->setValue(100);
    QCOMPARE(form_->Controls().Image1->mapTo(form_.get(), QPoint(0, 0)), before - QPoint(100, 0));
    QCOMPARE(form_->Controls().Button1->mapTo(form_.get(), QPoint(0, 0)), buttonBefore - QPoint(100, 0));
    QCOMPARE(form_->Controls().Image1->size(), QSize(633, 575));
  }

  // A window smaller than its content: the wheel over a button, a field or
  // the plot area scrolls down; Shift+wheel and a horizontal wheel sideways.
  void theWheelScrollsTheContentOfASmallWindow_data() {
    QTest::addColumn<QString>("over");
    QTest::newRow("a button") << QStringLiteral("Button1");
    QTest::newRow("a field") << QStringLiteral("Edit1");
    QTest::newRow("the plot area") << QStringLiteral("Image1");
  }
  void theWheelScrollsTheContentOfASmallWindow() {
    QFETCH(QString, over);
    form_->resize(400, 300);
    QScrollArea* scroller = Scroller(*form_);
    QScrollBar* down = scroller->verticalScrollBar();
    QScrollBar* across = scroller->horizontalScrollBar();
    QTRY_VERIFY(down->isVisible() && across->isVisible());
    auto* widget = form_->findChild<QWidget*>(over);
    QVERIFY(widget != nullptr);

    TurnWheel(widget, {0, -120});
    QVERIFY(down->value() > 0);
    QCOMPARE(across->value(), 0);
    const int scrolledDown = down->value();
    TurnWheel(widget, {0, -120}, Qt::ShiftModifier);
    QCOMPARE(down->value(), scrolledDown);
    QVERIFY(across->value() > 0);
    const int scrolledAcross = across->value();
    TurnWheel(widget, {-120, 0});
    QVERIFY(across->value() > scrolledAcross);
    TurnWheel(widget, {0, 120});
    QVERIFY(down->value() < scrolledDown);
  }

  void theExplanatoryPictureShowsItsUpper129Rows() {
    const QImage shown = form_->Controls().Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, DrawExplanatoryPicture().copy(0, 0, 185, 129).convertToFormat(QImage::Format_RGB32));
  }

  // A drag to the right over the plot area raises Alpha by half a degree a
  // pixel, from Alpha at the press; Edit1 shows it and the plot area the
  // same pixels as typing it and clicking both buttons again. The moves
  // that come before a step runs make one step to the latest place.
  void aDragTurnsTheViewAsTypingAndClickingWould() {
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton);
    PlotImage* image = form_->Controls().Image1;
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseMove(image, QPoint(320, 260));
    QCoreApplication::processEvents();
    QCOMPARE(form_->Controls().Edit1->text(), QStringLiteral("40"));
    QTest::mouseMove(image, QPoint(250, 200));
    QTest::mouseMove(image, QPoint(241, 150));
    QCoreApplication::processEvents();
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(241, 150));
    QCOMPARE(form_->Controls().Edit1->text(), QStringLiteral("0.5"));

    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    reference.Axes({"0.5", "1", "10"});
    reference.plotter.TranslatedCopies();
    QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), Pixels(reference.area));
    QVERIFY(box_.reports.empty());
  }

  // Ctrl+Right and Ctrl+Left turn by a degree, with Shift by fifteen, from
  // any control but a text field, which keeps them for moving by words.
  void theTurnKeysTurnTheViewOutsideTheTextFields() {
    const Texts view{"355,5", "1", "10"};
    qputenv("LC_ALL", "ru_RU.UTF-8");
    Type(*form_, view);
    QLineEdit* edit1 = form_->Controls().Edit1;
    edit1->setFocus();
    edit1->setCursorPosition(0);
    QTest::keyClick(edit1, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(edit1->cursorPosition() > 0);  // on by a word
    QCOMPARE(edit1->text(), QStringLiteral("355,5"));
    QVERIFY(form_->Area().Picture() == nullptr);

    QPushButton* button = form_->Controls().Button1;
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(edit1->text(), QStringLiteral("10,5"));
    QTest::keyClick(button, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(edit1->text(), QStringLiteral("9,5"));
    Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    reference.Axes({"9.5", "1", "10"});
    QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), Pixels(reference.area));
    QVERIFY(box_.reports.empty());
  }

  // A field the command cannot take: the drag's first step reports it once,
  // the rest of the drag does nothing, and the next press turns again.
  void anErrorShowsOnceAndStopsTheDrag() {
    Type(*form_, {"30", "1 m", "10"});
    PlotImage* image = form_->Controls().Image1;
    for (const QString& alpha : {QStringLiteral("31"), QStringLiteral("32")}) {
      QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
      for (const int x : {102, 110, 150}) {
        QTest::mouseMove(image, QPoint(x, 100));
        QCoreApplication::processEvents();
      }
      QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
      QCOMPARE(form_->Controls().Edit1->text(), alpha);
    }
    QCOMPARE(box_.reports.size(), 2u);
    QCOMPARE(box_.reports[1].text, QStringLiteral("'1 m' is not a valid floating point value."));
  }

  // «Вращение» turns the view two degrees a tick from Alpha at its start,
  // drawing as a click would; a key pressed in a field stops it where it is
  // and types nothing, and so does a click, which presses no button; each
  // stop leaves Edit1 and the plot area at the last step.
  void theAnimationTurnsUntilAKeyOrAClickStopsIt() {
    Type(*form_, kGoodView);
    QTest::mouseClick(form_->Controls().Button1, Qt::LeftButton);
    QLineEdit* edit1 = form_->Controls().Edit1;
    const std::function<void()> stops[] = {
        [edit1] { QTest::keyClick(edit1, Qt::Key_A); },
        [this] { QTest::mouseClick(form_->Controls().Button2, Qt::LeftButton); },
    };
    for (const auto& stop : stops) {
      const QString before = edit1->text();
      TriggerMenuItem(*form_, QStringLiteral("Вращение"));
      QTRY_VERIFY(edit1->text() != before);
      stop();
      const QString stoppedAt = edit1->text();
      QVERIFY(!stoppedAt.contains(u'a'));
      QTest::qWait(4 * form::kAnimationTickMilliseconds);
      QCOMPARE(edit1->text(), stoppedAt);
      Reference reference(QStringLiteral(CRYSTAL_SAMPLE_FILE));
      const std::string alpha = stoppedAt.toStdString();
      reference.Axes({alpha.c_str(), "1", "10"});
      QTRY_COMPARE(OnScreen(*form_, form_->Controls().Image1), Pixels(reference.area));
    }
    QVERIFY(box_.reports.empty());
  }

  void theExitButtonClosesTheWindow() {
    QTest::mouseClick(form_->Controls().BitBtn1, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->Controls().BitBtn1->iconSize(), QSize(18, 18));
    QCOMPARE(form_->Controls().BitBtn1->icon().pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32),
             DrawDoorGlyph().convertToFormat(QImage::Format_ARGB32));
  }

 private:
  std::unique_ptr<TForm1> Show(const QString& file) {
    auto form = std::make_unique<TForm1>(CoordinateFile(file.toStdString()), box_);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) qFatal("the window did not become active");
    return form;
  }

  // Drags `dragged` onto the window and drops it there, as the system hands
  // a drag over; true when the window took it.
  bool Drop(const QMimeData& dragged) {
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(form_.get(), &drop);
    return drop.isAccepted();
  }

  // What the screen showed of a widget when the box opened.
  QImage Behind(const ErrorReport& report, const QWidget& widget) const {
    const QPoint at = widget.mapTo(form_.get(), QPoint(0, 0));
    return report.behind.copy(QRect(at, widget.size())).convertToFormat(QImage::Format_RGB32);
  }

  // The picture a clearing of the whole raster would have left.
  static QImage FullyCleared(const Texts& texts) {
    Reference full(QStringLiteral(CRYSTAL_SAMPLE_FILE));
    full.Axes(texts);
    return Pixels(full.area);
  }

  RecordingErrorBox box_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace crystal

CRYSTAL_WINDOW_TEST_MAIN(crystal::WindowTest)

#include "window_test.moc"

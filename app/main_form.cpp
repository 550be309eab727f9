// How a click becomes pixels: the button's clicked() signal calls RunClick,
// which runs the click handler. Button1Click reads ClientHeight, ClientWidth,
// the three field texts and the user's decimal symbol and hands them to the
// Plotter; Button2Click hands over nothing. The Plotter draws into the plot
// area's off-screen raster only. When the handler returns, or has thrown,
// Image1 asks the raster whether it changed and, if so, schedules one repaint;
// the event loop then paints the whole new drawing at once, before any
// further input. An error is reported after that repaint has been scheduled,
// so the partial drawing shows behind the error box.
//
// Sizes are the layout's pixels. On a high-density screen Qt scales the whole
// window, plot area included, by the screen's device pixel ratio; the layout
// is not rescaled for the window font's text height.
#include "main_form.h"

#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QWindow>
#include <optional>

#include "error_box.h"
#include "help_texts.h"
#include "pictures.h"
#include "plot_image.h"
#include "test_field.h"
#include "user_locale.h"

namespace crystal {

TForm1* Form1 = nullptr;

namespace {

constexpr QPoint kDesignedPosition(72, 119);
constexpr QSize kDesignedOuterSize(972, 668);
constexpr QRect kImage1Place(8, 32, kPlotAreaWidth, kPlotAreaHeight);

// "MS Sans Serif" at 11 pixels. Where it is not installed, "Liberation Sans"
// (Arial's metrics, which give the labels the widths of the layout), else the
// system's sans font, at the same size.
QFont WindowFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  for (const QString& family : {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}) {
    if (QFontDatabase::hasFamily(family)) {
      font = QFont(family);
      break;
    }
  }
  font.setPixelSize(11);
  return font;
}

template <class Widget>
Widget* Place(Widget* widget, const char* name, const QRect& place) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(place);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text) {
  auto* label = Place(new QLabel(text, parent), name, place);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A notice in a single-line frame.
QLabel* MakeNotice(QWidget* parent, const char* name, const QRect& place, const QString& text) {
  QLabel* notice = MakeLabel(parent, name, place, text);
  notice->setFrameStyle(QFrame::Box | QFrame::Plain);
  notice->setIndent(0);  // the text right inside the frame, as the layout's widths assume
  return notice;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QRect& place) {
  return Place(new QLineEdit(parent), name, place);
}

// Space or Enter on a focused button clicks it; outside a dialog no button
// becomes the default that Enter in a field would press.
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& place, const QString& text) {
  auto* button = Place(new QPushButton(text, parent), name, place);
  button->setAutoDefault(true);
  return button;
}

std::string Utf8(const QLineEdit* edit) { return edit->text().toStdString(); }

// The system's dialogs, for every window that is given no others.
MenuDialogs& SystemMenuDialogs() {
  static SystemDialogs dialogs;
  return dialogs;
}

QString DisplayPath(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

}  // namespace

TForm1::TForm1(CoordinateFile file, ErrorBox& errorBox) : TForm1(std::move(file), errorBox, SystemMenuDialogs()) {}

TForm1::TForm1(CoordinateFile file, ErrorBox& errorBox, MenuDialogs& dialogs)
    : area_(kImage1Place.width(), kImage1Place.height()),
      plotter_(area_, std::move(file)),
      errorBox_(&errorBox),
      menu_(*this, area_, DisplayPath(plotter_.File().Path()), dialogs, errorBox) {
  setWindowTitle(kProgramNameAndVersion +
                 QStringLiteral(" (Доступно графопостроение 10 ячеек  по 3 координатам и их вращение)"));
  setWindowIcon(QIcon(QPixmap::fromImage(DrawWindowIcon())));
  // A sizeable frame with the system menu, the minimise, maximise and close boxes.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont());
  move(kDesignedPosition);
  resize(kDesignedOuterSize);
  BuildLayout();
  BuildMenu();
  SetTabOrder();
  ConnectCommands();
  ConnectMenu();
  Edit1->setFocus();
}

// The controls sit on a content widget of fixed size inside a frameless
// scroll area, so that scroll bars appear when the client area is smaller
// than the content and scrolling moves every control together.
void TForm1::BuildLayout() {
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->viewport()->setBackgroundRole(QPalette::Window);
  content_ = new QWidget;

  Image1 = Place(new PlotImage(area_, content_), "Image1", kImage1Place);
  Label5 =
      MakeLabel(content_, "Label5", {728, 528, 216, 13}, QStringLiteral("Тестовое поле (для контроля параметров)"));
  BuildGroup();
  Button1 = MakeButton(content_, "Button1", {648, 264, 313, 25}, QStringLiteral("Дать координатные оси и кристалл"));
  Edit5 = MakeEdit(content_, "Edit5", {824, 544, 121, 21});
  Edit5->setReadOnly(true);  // the program writes it (ShowTakenParameters)
  BitBtn1 = MakeButton(content_, "BitBtn1", {856, 576, 97, 25}, QStringLiteral("Выйти"));
  BitBtn1->setIcon(QIcon(QPixmap::fromImage(DrawDoorGlyph())));
  BitBtn1->setIconSize(QSize(18, 18));
  StaticText1 = MakeNotice(content_, "StaticText1", {648, 32, 311, 17},
                           QStringLiteral("Имя файла на диске С для загрузки координат: Solidstate.txt"));
  // The notice keeps its words; where the file really is, the tip tells.
  StaticText1->setToolTip(QStringLiteral("Файл координат: %1").arg(DisplayPath(plotter_.File().Path())));
  Button2 = MakeButton(content_, "Button2", {648, 296, 313, 25}, QStringLiteral("Дать по Y"));
  StaticText2 = MakeNotice(content_, "StaticText2", {8, 8, 145, 17}, QStringLiteral("Область графопостроителя"));

  // The content reaches to the farthest right and bottom edges of the controls.
  const QRect used = content_->childrenRect();
  content_->setFixedSize(used.x() + used.width(), used.y() + used.height());
  scroller_->setWidget(content_);
  setCentralWidget(scroller_);
}

void TForm1::BuildGroup() {
  GroupBox1 = Place(new QGroupBox(QStringLiteral("Задайте параметры системы координат"), content_), "GroupBox1",
                    {648, 56, 313, 201});
  Label1 = MakeLabel(GroupBox1, "Label1", {8, 32, 27, 13}, QStringLiteral("Alpha"));
  // The picture is 132 rows high; the control shows its upper 129.
  Image2 = Place(new QLabel(GroupBox1), "Image2", {120, 24, 185, 129});
  Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image2->setPixmap(QPixmap::fromImage(DrawExplanatoryPicture()));
  Label2 = MakeLabel(GroupBox1, "Label2", {8, 72, 46, 13}, QStringLiteral("Масштаб"));
  Label3 = MakeLabel(GroupBox1, "Label3", {8, 104, 39, 13}, QStringLiteral("Размер"));
  Label4 = MakeLabel(GroupBox1, "Label4", {8, 120, 37, 13}, QStringLiteral("атомов"));
  Edit1 = MakeEdit(GroupBox1, "Edit1", {64, 24, 49, 21});
  Edit2 = MakeEdit(GroupBox1, "Edit2", {64, 64, 49, 21});
  Edit3 = MakeEdit(GroupBox1, "Edit3", {64, 112, 49, 21});
}

void TForm1::BuildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
  N2 = N1->addAction(QStringLiteral("Сохранить визуализацию"));
  N6 = N1->addAction(QStringLiteral("Печать"));
  N7 = N1->addAction(QStringLiteral("Выход"));
  N3 = MainMenu1->addMenu(QStringLiteral("Помощь"));
  N4 = N3->addAction(QStringLiteral("О Программе"));
  N5 = N3->addAction(QStringLiteral("Руководство"));
}

// Only the fields and buttons take the focus; after Button2 it wraps to Edit1.
void TForm1::SetTabOrder() {
  QWidget* const order[] = {Edit1, Edit2, Edit3, Button1, Edit5, BitBtn1, Button2};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::ConnectCommands() {
  connect(Button1, &QPushButton::clicked, this, [this] { RunClick(&TForm1::Button1Click, Button1); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunClick(&TForm1::Button2Click, Button2); });
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TForm1::ConnectMenu() {
  connect(N2, &QAction::triggered, this, [this] { RunMenuItem(&MenuActions::SaveVisualization); });
  connect(N6, &QAction::triggered, this, [this] { RunMenuItem(&MenuActions::Print); });
  connect(N7, &QAction::triggered, this, &QWidget::close);  // as the exit button
  connect(N4, &QAction::triggered, this, [this] { RunMenuItem(&MenuActions::About); });
  connect(N5, &QAction::triggered, this, [this] { RunMenuItem(&MenuActions::ShowManual); });
}

// The application object would report an error that escapes, but the
// action's own frames between here and there are not built to be unwound
// (QAction's guard of itself would leak), so the item reports its own.
void TForm1::RunMenuItem(void (MenuActions::*item)()) {
  try {
    (menu_.*item)();
  } catch (const std::exception& error) {
    HandleException(*errorBox_, ErrorMessage(error));
  }
}

void TForm1::RunClick(void (TForm1::*handler)(QObject*), QObject* sender) {
  std::optional<QString> failure;
  try {
    (this->*handler)(sender);
  } catch (const std::exception& error) {
    failure = ErrorMessage(error);
  }
  Image1->ShowNewDrawing();
  if (failure) HandleException(*errorBox_, *failure);
}

void TForm1::Button1Click(QObject* /*Sender*/) {
  const int clientHeight = ClientHeight();
  const int clientWidth = ClientWidth();
  const std::string alpha = Utf8(Edit1);
  const std::string scale = Utf8(Edit2);
  const std::string atomSize = Utf8(Edit3);
  const char32_t decimalSymbol = UserDecimalSymbol();
  // Also when the command fails after it has stored the view parameters.
  const auto showTaken = qScopeGuard([this, decimalSymbol] { ShowTakenParameters(decimalSymbol); });
  plotter_.AxesAndCrystal(AxesInputs{clientWidth, clientHeight, ParameterTexts{alpha, scale, atomSize, decimalSymbol}});
}

void TForm1::Button2Click(QObject* /*Sender*/) { plotter_.TranslatedCopies(); }

// The parameters of the last command that stored all of them: a command that
// fails at a field leaves the test field as it was.
void TForm1::ShowTakenParameters(char32_t decimalSymbol) {
  if (const std::optional<TakenView>& taken = plotter_.Taken()) ShowTakenView(*Edit5, *taken, decimalSymbol);
}

int TForm1::ClientWidth() const { return scroller_->viewport()->width(); }

int TForm1::ClientHeight() const { return scroller_->viewport()->height(); }

// Qt sizes a window without its frame; once shown, the frame is known and the
// window takes its designed outer size.
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (outerSizeSet_) return;
  outerSizeSet_ = true;
  resize(kDesignedOuterSize.shrunkBy(windowHandle()->frameMargins()));
}

}  // namespace crystal

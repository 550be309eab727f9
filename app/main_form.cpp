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
// Every component's place, caption, parent and tab order, the menu, and the
// window's caption, place and outer size come from the form's data (form.h),
// which the Windows window builds from too. Sizes are the layout's pixels. On
// a high-density screen Qt scales the whole window, plot area included, by the
// screen's device pixel ratio; the layout is not rescaled for the window
// font's text height.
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
#include <map>
#include <optional>
#include <stdexcept>

#include "drawings.h"
#include "error_box.h"
#include "form.h"
#include "plot_image.h"
#include "test_field.h"
#include "user_locale.h"

namespace crystal {

TForm1* Form1 = nullptr;

namespace {

QRect ToQRect(const form::Rect& place) { return {place.Left, place.Top, place.Width, place.Height}; }

const form::Rect& Image1Place() { return form::Find("Image1").Place; }

// The window font of the description. Where its face is not installed,
// "Liberation Sans" (Arial's metrics, which give the labels the widths of the
// layout), else the system's sans font, at the same size.
QFont WindowFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  for (const QString& family : {QString::fromUtf8(form::kFontFace), QStringLiteral("Liberation Sans")}) {
    if (QFontDatabase::hasFamily(family)) {
      font = QFont(family);
      break;
    }
  }
  font.setPixelSize(form::kFontPixelHeight);
  return font;
}

QLabel* MakeLabel(const form::Component& component, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(component.Caption), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A notice in a single-line frame.
QLabel* MakeNotice(const form::Component& component, QWidget* parent) {
  QLabel* notice = MakeLabel(component, parent);
  notice->setFrameStyle(QFrame::Box | QFrame::Plain);
  notice->setIndent(0);  // the text right inside the frame, as the layout's widths assume
  return notice;
}

// Space or Enter on a focused button clicks it; outside a dialog no button
// becomes the default that Enter in a field would press.
QPushButton* MakeButton(const form::Component& component, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(component.Caption), parent);
  button->setAutoDefault(true);
  return button;
}

// A button with the exit door left of its text.
QPushButton* MakeBitBtn(const form::Component& component, QWidget* parent) {
  QPushButton* button = MakeButton(component, parent);
  button->setIcon(QIcon(QPixmap::fromImage(DrawDoorGlyph())));
  button->setIconSize(QSize(18, 18));
  return button;
}

// The explanatory picture is 132 rows high; the control shows its upper 129.
QLabel* MakeExplanatoryPicture(QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setPixmap(QPixmap::fromImage(DrawExplanatoryPicture()));
  return picture;
}

// The component `name` of the kind `Widget` that the description gives it.
template <class Widget>
Widget* As(const std::map<std::string_view, QWidget*>& controls, std::string_view name) {
  auto* widget = dynamic_cast<Widget*>(controls.at(name));
  Q_ASSERT(widget != nullptr);
  return widget;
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
    : area_(Image1Place().Width, Image1Place().Height),
      plotter_(area_, std::move(file)),
      errorBox_(&errorBox),
      menu_(*this, area_, DisplayPath(plotter_.File().Path()), dialogs, errorBox) {
  setWindowTitle(QString::fromUtf8(form::kCaption));
  setWindowIcon(QIcon(QPixmap::fromImage(DrawWindowIcon())));
  // A sizeable frame with the system menu, the minimise, maximise and close boxes.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont());
  const QRect outer = ToQRect(form::kWindowPlace);
  move(outer.topLeft());
  resize(outer.size());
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

  // A group box is described before its children, so it exists when they are made.
  for (const form::Component& component : form::Components()) {
    QWidget* parent = component.Parent == form::kFormName ? content_ : controls_.at(component.Parent);
    QWidget* control = MakeComponent(component, parent);
    control->setObjectName(QString::fromUtf8(component.Name));
    control->setGeometry(ToQRect(component.Place));
    controls_[component.Name] = control;
  }
  TakeComponents();
  Edit5->setReadOnly(true);  // the program writes it (ShowTakenParameters)
  // The notice keeps its words; where the file really is, the tip tells.
  StaticText1->setToolTip(QStringLiteral("Файл координат: %1").arg(DisplayPath(plotter_.File().Path())));

  const form::Size content = form::ContentSize();
  content_->setFixedSize(content.Width, content.Height);
  scroller_->setWidget(content_);
  setCentralWidget(scroller_);
}

QWidget* TForm1::MakeComponent(const form::Component& component, QWidget* parent) {
  switch (component.Kind) {
    case form::ControlKind::Image:
      if (component.Name == "Image1") return new PlotImage(area_, parent);
      return MakeExplanatoryPicture(parent);
    case form::ControlKind::Label: return MakeLabel(component, parent);
    case form::ControlKind::StaticText: return MakeNotice(component, parent);
    case form::ControlKind::GroupBox: return new QGroupBox(QString::fromUtf8(component.Caption), parent);
    case form::ControlKind::Edit: return new QLineEdit(parent);
    case form::ControlKind::Button: return MakeButton(component, parent);
    case form::ControlKind::BitBtn: return MakeBitBtn(component, parent);
  }
  throw std::logic_error("a component of no known kind");
}

void TForm1::TakeComponents() {
  Image1 = As<PlotImage>(controls_, "Image1");
  GroupBox1 = As<QGroupBox>(controls_, "GroupBox1");
  Edit1 = As<QLineEdit>(controls_, "Edit1");
  Label1 = As<QLabel>(controls_, "Label1");
  Button1 = As<QPushButton>(controls_, "Button1");
  Edit5 = As<QLineEdit>(controls_, "Edit5");
  Label5 = As<QLabel>(controls_, "Label5");
  BitBtn1 = As<QPushButton>(controls_, "BitBtn1");
  StaticText1 = As<QLabel>(controls_, "StaticText1");
  Image2 = As<QLabel>(controls_, "Image2");
  Button2 = As<QPushButton>(controls_, "Button2");
  Edit2 = As<QLineEdit>(controls_, "Edit2");
  Label2 = As<QLabel>(controls_, "Label2");
  StaticText2 = As<QLabel>(controls_, "StaticText2");
  Edit3 = As<QLineEdit>(controls_, "Edit3");
  Label3 = As<QLabel>(controls_, "Label3");
  Label4 = As<QLabel>(controls_, "Label4");
}

// The bar's menus and their items, in the description's order.
void TForm1::BuildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QString::fromUtf8(form::kMenuName));
  std::map<std::string_view, QMenu*> menus;
  std::map<std::string_view, QAction*> items;
  for (const form::MenuItem* top : form::MenuItemsUnder(form::kMenuName)) {
    QMenu* menu = MainMenu1->addMenu(QString::fromUtf8(top->Caption));
    menus[top->Name] = menu;
    for (const form::MenuItem* item : form::MenuItemsUnder(top->Name)) {
      items[item->Name] = menu->addAction(QString::fromUtf8(item->Caption));
    }
  }
  N1 = menus.at("N1");
  N2 = items.at("N2");
  N3 = menus.at("N3");
  N4 = items.at("N4");
  N5 = items.at("N5");
  N6 = items.at("N6");
  N7 = items.at("N7");
}

// Only the fields and buttons take the focus; after the last it wraps to the first.
void TForm1::SetTabOrder() {
  const std::vector<const form::Component*> order = form::FocusOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(controls_.at(order[i - 1]->Name), controls_.at(order[i]->Name));
  }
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
  const std::optional<TakenView>& taken = plotter_.Taken();
  if (!taken) return;
  Edit5->setText(QString::fromUtf8(form::TakenViewText(*taken, decimalSymbol)));
  Edit5->setToolTip(QString::fromUtf8(form::TakenViewToolTip(*taken, decimalSymbol)));
  Edit5->setCursorPosition(0);  // the start stays in sight when the text is longer than the field
}

int TForm1::ClientWidth() const { return scroller_->viewport()->width(); }

int TForm1::ClientHeight() const { return scroller_->viewport()->height(); }

// Qt sizes a window without its frame; once shown, the frame is known and the
// window takes its designed outer size.
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (outerSizeSet_) return;
  outerSizeSet_ = true;
  resize(ToQRect(form::kWindowPlace).size().shrunkBy(windowHandle()->frameMargins()));
}

}  // namespace crystal

// Every component's place, caption, parent, tab order and action, the menu,
// and the window's caption, place and outer size come from the form's data
// (form.h), which the Windows window builds from too; a screen too small for
// the designed place moves and shrinks the window into it. A button's clicked()
// and a menu item's triggered() hand the action the table gives them to the
// session, Button1's and Button2's through their handlers; how the session
// then turns it into pixels, session.h tells. Sizes
// are the layout's pixels. On a high-density screen Qt scales the whole
// window, plot area included, by the screen's device pixel ratio; the layout
// is not rescaled for the window font's text height.
#include "app/main_form.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/accessibility.h"
#include "app/built_pictures.h"
#include "app/error_box.h"
#include "app/form_rect.h"
#include "app/plot_image.h"
#include "form/form.h"
#include "form/help_texts.h"
#include "form/turn.h"

namespace crystal {

TForm1* Form1 = nullptr;

namespace {

// The designed outer place, moved into the available area of the screen it
// lies on (else the primary screen), and shrunk where that area is smaller:
// the content then scrolls.
QRect OuterPlace() {
  const QRect designed = ToQRect(form::kWindowPlace);
  const QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return designed;
  return ToQRect(form::MovedIntoScreen(form::kWindowPlace, ToFormRect(screen->availableGeometry())));
}

form::Size Image1Size() {
  const form::Rect& place = form::Find("Image1").Place;
  return {place.Width, place.Height};
}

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

// Scrolls the content under the wheel, with a bar to scroll: Shift turns the
// wheel's turn sideways, as a horizontal wheel scrolls.
class ContentScroller final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    const QPoint delta = event->angleDelta();
    if (!event->modifiers().testFlag(Qt::ShiftModifier) || delta.x() != 0) {
      QScrollArea::wheelEvent(event);
      return;
    }
    QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                         delta.transposed(), event->buttons(), event->modifiers() & ~Qt::ShiftModifier, event->phase(),
                         event->inverted(), event->source(), event->pointingDevice());
    QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
    event->setAccepted(sideways.isAccepted());
  }
};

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
  button->setIcon(QIcon(QPixmap::fromImage(ImageOf(kBuiltDoorGlyph))));
  button->setIconSize(QSize(18, 18));
  return button;
}

// The explanatory picture is 132 rows high; the control shows its upper 129.
QLabel* MakeExplanatoryPicture(QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setPixmap(QPixmap::fromImage(ImageOf(kBuiltExplanatoryPicture)));
  return picture;
}

// The component or menu item `name` as the kind `Widget` that the description gives it.
template <class Widget, class Base>
Widget* As(const std::map<std::string_view, Base*>& made, std::string_view name) {
  auto* widget = dynamic_cast<Widget*>(made.at(name));
  if (widget == nullptr) throw std::logic_error("a component of another kind: " + std::string(name));
  return widget;
}

std::string Utf8(const QLineEdit* edit) { return edit->text().toStdString(); }

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The buttons whose clicks have handlers of their own, by the names the
// program documents; another button's click hands its action to the session.
struct ClickHandler {
  std::string_view button;
  void (TForm1::*click)(QObject*);
};
constexpr ClickHandler kClickHandlers[] = {{"Button1", &TForm1::Button1Click}, {"Button2", &TForm1::Button2Click}};

std::string ApplicationName() { return QCoreApplication::applicationName().toStdString(); }

// The system's dialogs, for every window that is given no others.
MenuDialogs& SystemMenuDialogs() {
  static SystemDialogs dialogs;
  return dialogs;
}

// The first local file among the dragged URLs; a drag of anything else
// brings none.
std::optional<QString> FirstLocalFile(const QMimeData* dragged) {
  if (dragged == nullptr) return std::nullopt;
  for (const QUrl& url : dragged->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return std::nullopt;
}

}  // namespace

TForm1::TForm1(CoordinateFile file, ErrorBox& errorBox) : TForm1(std::move(file), errorBox, SystemMenuDialogs()) {}

TForm1::TForm1(CoordinateFile file, ErrorBox& errorBox, MenuDialogs& dialogs)
    : session_(Image1Size(), std::move(file), ApplicationName),
      errorBox_(&errorBox),
      dialogs_(&dialogs),
      outerPlace_(OuterPlace()) {
  setWindowTitle(QString::fromUtf8(form::kCaption));
  setWindowIcon(QIcon(QPixmap::fromImage(ImageOf(kBuiltWindowIcon))));
  // A sizeable frame with the system menu, the minimise, maximise and close boxes.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont());
  move(outerPlace_.topLeft());
  resize(outerPlace_.size());
  BuildLayout();
  BuildMenu();
  SetTabOrder();
  AddTurnKeys();
  controls_.Image1->installEventFilter(this);
  controls_.Edit1->setFocus();
  setAcceptDrops(true);
}

// The controls sit on a content widget of fixed size inside a frameless
// scroll area, so that scroll bars appear when the client area is smaller
// than the content and scrolling moves every control together.
void TForm1::BuildLayout() {
  scroller_ = new ContentScroller(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->viewport()->setBackgroundRole(QPalette::Window);
  content_ = new QWidget;

  // A group box is described before its children, so it exists when they are made.
  for (const form::Component& component : form::Components()) {
    QWidget* parent = component.Parent == form::kFormName ? content_ : widgets_.at(component.Parent);
    QWidget* control = MakeComponent(component, parent);
    control->setObjectName(QString::fromUtf8(component.Name));
    control->setGeometry(ToQRect(component.Place));
    widgets_[component.Name] = control;
    if (component.OnClick == form::Action::None) continue;
    auto* button = As<QPushButton>(widgets_, component.Name);
    if (const auto* handler = std::ranges::find(kClickHandlers, component.Name, &ClickHandler::button);
        handler != std::end(kClickHandlers)) {
      connect(button, &QPushButton::clicked, this, [this, button, click = handler->click] { (this->*click)(button); });
    } else {
      connect(button, &QPushButton::clicked, this, [this, action = component.OnClick] { Perform(action); });
    }
  }
  TakeComponents();
  NameForScreenReaders(widgets_);
  controls_.Image1->setAccessibleDescription(QString::fromStdString(session_.DrawingDescription()));

  const form::Size content = form::ContentSize();
  content_->setFixedSize(content.Width, content.Height);
  scroller_->setWidget(content_);
  setCentralWidget(scroller_);
  // Once in the window the notice has the window font, by which it fits its text.
  ShowFileNotice(session_.CoordinateFileNotice());
}

QWidget* TForm1::MakeComponent(const form::Component& component, QWidget* parent) {
  switch (component.Kind) {
    case form::ControlKind::Image:
      if (component.Name == "Image1") return new PlotImage(session_.Area(), parent);
      return MakeExplanatoryPicture(parent);
    case form::ControlKind::Label: return MakeLabel(component, parent);
    case form::ControlKind::StaticText: return MakeNotice(component, parent);
    case form::ControlKind::GroupBox: return new QGroupBox(QString::fromUtf8(component.Caption), parent);
    case form::ControlKind::Edit: {
      auto* field = new QLineEdit(parent);
      field->setReadOnly(component.ReadOnly);
      return field;
    }
    case form::ControlKind::Button: return MakeButton(component, parent);
    case form::ControlKind::BitBtn: return MakeBitBtn(component, parent);
  }
  throw std::logic_error("a component of no known kind");
}

void TForm1::TakeComponents() {
  controls_.Image1 = As<PlotImage>(widgets_, "Image1");
  controls_.GroupBox1 = As<QGroupBox>(widgets_, "GroupBox1");
  controls_.Edit1 = As<QLineEdit>(widgets_, "Edit1");
  controls_.Label1 = As<QLabel>(widgets_, "Label1");
  controls_.Button1 = As<QPushButton>(widgets_, "Button1");
  controls_.Edit5 = As<QLineEdit>(widgets_, "Edit5");
  controls_.Label5 = As<QLabel>(widgets_, "Label5");
  controls_.BitBtn1 = As<QPushButton>(widgets_, "BitBtn1");
  controls_.StaticText1 = As<QLabel>(widgets_, "StaticText1");
  controls_.Image2 = As<QLabel>(widgets_, "Image2");
  controls_.Button2 = As<QPushButton>(widgets_, "Button2");
  controls_.Edit2 = As<QLineEdit>(widgets_, "Edit2");
  controls_.Label2 = As<QLabel>(widgets_, "Label2");
  controls_.StaticText2 = As<QLabel>(widgets_, "StaticText2");
  controls_.Edit3 = As<QLineEdit>(widgets_, "Edit3");
  controls_.Label3 = As<QLabel>(widgets_, "Label3");
  controls_.Label4 = As<QLabel>(widgets_, "Label4");
}

// The bar's menus and their items, in the description's order, each item
// handing its action to the session.
void TForm1::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QString::fromUtf8(form::kMenuName));
  std::map<std::string_view, QMenu*> menus;
  std::map<std::string_view, QAction*> items;
  for (const form::MenuItem* top : form::MenuItemsUnder(form::kMenuName)) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(top->Caption));
    menu->setObjectName(QString::fromUtf8(top->Name));
    menus[top->Name] = menu;
    for (const form::MenuItem* item : form::MenuItemsUnder(top->Name)) {
      QAction* action = menu->addAction(QString::fromUtf8(item->Caption));
      action->setObjectName(QString::fromUtf8(item->Name));
      // The window's shortcut: a focused field takes its own Ctrl+C first.
      if (!item->Shortcut.empty()) action->setShortcut(QKeySequence(QString::fromUtf8(item->Shortcut)));
      connect(action, &QAction::triggered, this, [this, a = item->OnChoose] { Perform(a); });
      items[item->Name] = action;
    }
  }
  controls_.MainMenu1 = bar;
  controls_.N1 = menus.at("N1");
  controls_.N9 = items.at("N9");
  controls_.N2 = items.at("N2");
  controls_.N3 = menus.at("N3");
  controls_.N4 = items.at("N4");
  controls_.N5 = items.at("N5");
  controls_.N6 = items.at("N6");
  controls_.N7 = items.at("N7");
  controls_.N8 = items.at("N8");
  controls_.N10 = items.at("N10");
  controls_.N11 = menus.at("N11");
  controls_.N12 = items.at("N12");
}

// Only the fields and buttons take the focus; after the last it wraps to the first.
void TForm1::SetTabOrder() {
  const std::vector<const form::Component*> order = form::FocusOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(widgets_.at(order[i - 1]->Name), widgets_.at(order[i]->Name));
  }
}

void TForm1::Perform(form::Action action) { session_.Perform(action, *this); }

// The turn keys are the window's shortcuts, so a focused text field keeps
// its own Ctrl+Left and Ctrl+Right (a word back and on, with Shift
// selecting): Qt lets a field take the keys it uses before a shortcut.
void TForm1::AddTurnKeys() {
  for (const form::TurnKey& key : form::kTurnKeys) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(FromUtf8(key.shortcut)));
    connect(action, &QAction::triggered, this, [this, degrees = key.degrees] { session_.TurnStep(degrees, *this); });
    addAction(action);
  }
}

// A press starts a turn; each move queues one step to the place the mouse
// has then reached, unless one waits already: the mouse may run ahead of
// the drawing, never a queue of steps behind it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (StoppedTheAnimation(*event)) return true;
  if (watched != controls_.Image1) return QMainWindow::eventFilter(watched, event);
  const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
  if (mouse == nullptr) return false;
  const int x = mouse->globalPosition().toPoint().x();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return false;
      drag_.pressed = true;
      drag_.pressX = drag_.latestX = x;
      session_.BeginTurn();
      return true;
    case QEvent::MouseMove:
      if (!drag_.pressed || !mouse->buttons().testFlag(Qt::LeftButton)) return false;
      drag_.latestX = x;
      if (!drag_.stepQueued) {
        drag_.stepQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { TurnToLatestPlace(); }, Qt::QueuedConnection);
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (mouse->button() == Qt::LeftButton) drag_.pressed = false;
      return false;
    default: return false;
  }
}

// A key or a mouse button pressed anywhere while the animation runs stops
// it and does nothing else. A key that is a shortcut first comes as an
// offer to the focused widget, which takes it here, so that it arrives as
// the key press that stops the animation and triggers nothing.
bool TForm1::StoppedTheAnimation(QEvent& event) {
  if (!session_.Animating()) return false;
  switch (event.type()) {
    case QEvent::ShortcutOverride: event.accept(); return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: session_.StopAnimation(*this); return true;
    default: return false;
  }
}

void TForm1::TurnToLatestPlace() {
  drag_.stepQueued = false;
  session_.Turn((drag_.latestX - drag_.pressX) * form::kDegreesPerPixel, *this);
}

void TForm1::UseFile(CoordinateFile file) { session_.UseFile(std::move(file), *this); }

void TForm1::Open(const std::filesystem::path& path) { session_.Open(path, *this); }

void TForm1::OpenWhenShown(std::filesystem::path path) { openWhenShown_ = std::move(path); }

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (FirstLocalFile(event->mimeData())) event->acceptProposedAction();
}

// Of several files the first is read; the drawing stays until the next command.
void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = FirstLocalFile(event->mimeData());
  if (!file) return;
  Open(QFile::encodeName(*file).toStdString());
  event->acceptProposedAction();
}

void TForm1::Button1Click(QObject* /*Sender*/) { Perform(form::Action::AxesAndCrystal); }

void TForm1::Button2Click(QObject* /*Sender*/) { Perform(form::Action::TranslatedCopies); }

int TForm1::ClientWidth() const { return scroller_->viewport()->width(); }

int TForm1::ClientHeight() const { return scroller_->viewport()->height(); }

session::ViewFields TForm1::Fields() const {
  return {Utf8(controls_.Edit1), Utf8(controls_.Edit2), Utf8(controls_.Edit3)};
}

form::Size TForm1::ClientSize() const { return {ClientWidth(), ClientHeight()}; }

void TForm1::WriteAlpha(const std::string& text) { controls_.Edit1->setText(QString::fromStdString(text)); }

void TForm1::WriteScale(const std::string& text) { controls_.Edit2->setText(QString::fromStdString(text)); }

// Scheduled: the repaint comes once the event loop runs, in the error box's
// loop when one opens next.
void TForm1::ShowDrawing() { controls_.Image1->update(); }

// Qt tells a screen reader of the new description itself.
void TForm1::DescribeDrawing(const std::string& description) {
  controls_.Image1->setAccessibleDescription(QString::fromStdString(description));
}

void TForm1::ShowTakenView(const session::TakenViewTexts& texts) {
  QLineEdit* edit5 = controls_.Edit5;
  edit5->setText(QString::fromStdString(texts.text));
  edit5->setToolTip(QString::fromStdString(texts.toolTip));
  edit5->setCursorPosition(0);  // the start stays in sight when the text is longer than the field
}

void TForm1::ShowError(const session::ErrorReport& report) {
  errorBox_->Show(QString::fromStdString(report.title), QString::fromStdString(report.text));
}

void TForm1::Inform(std::string_view title, std::string_view text) {
  dialogs_->Inform(this, FromUtf8(title), FromUtf8(text));
}

// A file's name or path is shortened in its middle where it does not fit the
// notice's frame; the tool tip gives the whole path.
void TForm1::ShowFileNotice(const session::FileNotice& notice) {
  QLabel* label = controls_.StaticText1;
  const QString text = QString::fromStdString(notice.text);
  label->setText(
      notice.namesFile ? label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->contentsRect().width()) : text);
  label->setToolTip(QString::fromStdString(notice.toolTip));
}

std::optional<std::filesystem::path> TForm1::AskFileToOpen(const session::OpenQuestion& question) {
  return dialogs_->AskOpenFile(this, question);
}

std::optional<PictureOptions> TForm1::AskSaveOptions(const PictureOptions& current, form::Size picture) {
  return dialogs_->AskSaveOptions(this, current, picture);
}

std::optional<session::TurnSaveOptions> TForm1::AskTurnSaveOptions(const session::TurnSaveOptions& current,
                                                                   form::Size picture) {
  return dialogs_->AskTurnSaveOptions(this, current, picture);
}

std::optional<session::ChosenFile> TForm1::AskFileName(const session::SaveQuestion& question) {
  return dialogs_->AskSaveFile(this, question);
}

std::unique_ptr<session::Printer> TForm1::AskPrinter(const session::PrintQuestion& question) {
  return crystal::AskPrinter(*dialogs_, this, question);
}

bool TForm1::PutOnClipboard(const Raster& picture) {
  QGuiApplication::clipboard()->setMimeData(ClipboardData(picture));
  return true;
}

void TForm1::ShowAbout(const session::HelpText& about) {
  dialogs_->About(this, FromUtf8(about.title), AboutHtml(about));
}

void TForm1::ShowManual(const session::HelpText& manual) {
  if (manual_ == nullptr) manual_ = CreateManual(this);
  if (!manual_->isVisible()) {
    manual_->setWindowTitle(FromUtf8(manual.title));
    manual_->setHtml(QString::fromStdString(form::ToHtml(manual.text, manual.values)));
  }
  manual_->show();
  manual_->raise();
  manual_->activateWindow();
}

void TForm1::StartTicks(int milliseconds) {
  if (animationClock_ == nullptr) {
    animationClock_ = new QTimer(this);
    connect(animationClock_, &QTimer::timeout, this, [this] { session_.AnimationTick(*this); });
  }
  animationClock_->start(milliseconds);
  QCoreApplication::instance()->installEventFilter(this);
}

void TForm1::StopTicks() {
  if (animationClock_ != nullptr) animationClock_->stop();
  QCoreApplication::instance()->removeEventFilter(this);
}

void TForm1::Close() { close(); }

// Qt sizes a window without its frame; once shown, the frame is known and the
// window takes its outer size. A file to open then waits for the event
// loop, which paints the window first.
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (outerSizeSet_) return;
  outerSizeSet_ = true;
  resize(outerPlace_.size().shrunkBy(windowHandle()->frameMargins()));
  if (openWhenShown_) {
    QMetaObject::invokeMethod(
        this, [this, path = *std::exchange(openWhenShown_, std::nullopt)] { Open(path); }, Qt::QueuedConnection);
  }
}

}  // namespace crystal

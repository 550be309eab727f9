// How a click becomes pixels: the button's BN_CLICKED or the menu item's
// WM_COMMAND reaches the window (a control's through the content window); its
// id is its place in the form's table, which gives the action, and the window
// hands that to the session, Button1's and Button2's through their handlers
// (session.h tells the rest). No error unwinds through the system's frames:
// the session reports it.
//
// Layout: every place of the description is scaled by the window font's
// text height against 13 pixels while the window is built; the window's own
// outer size is not. The plot area's raster takes Image1's scaled size; the
// commands draw in unscaled pixels.
#include "win/main_form.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "core/user_locale.h"
#include "core/utf16.h"
#include "form/accessible_names.h"
#include "form/form.h"
#include "form/turn.h"
#include "win/accessibility.h"
#include "win/callback_guard.h"
#include "win/handles.h"
#include "win/placement.h"
#include "win/save_options_dialog.h"

namespace crystal::win {
namespace {

constexpr int kFirstControlId = 100;  // above IDOK and IDCANCEL, which dialog keys send
constexpr int kFirstMenuId = 200;
constexpr int kFirstTurnKeyId = 300;
constexpr int kScrollLine = 8;
constexpr int kDoorIconId = 2;
constexpr int kWindowIconId = 3;
constexpr int kDoorSize = 18;
constexpr int kToolTipWidth = 400;
constexpr int kNoticeFrame = 2;  // pixels of a framed notice's frame and margin on each side
// Posted by Show; handled once the window has been painted.
constexpr UINT kAfterFirstPaint = WM_APP;
// The animation's clock, the window's one timer.
constexpr UINT_PTR kAnimationTimer = 1;

// A key or a mouse button pressed, in the window or on its frame and menu
// bar: what stops the animation.
bool StopsTheAnimation(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: return true;
    default: return false;
  }
}

template <class Range, class Item>
int IndexOf(const Range& range, const Item& item) {
  return static_cast<int>(&item - std::data(range));
}

RECT ScaledPlace(const form::Rect& place, int textHeight) {
  return ToRect(form::ScaledToTextHeight(place, textHeight));
}

const form::Component& Image1Description() { return form::Find("Image1"); }

int ScaledImage1(int length, const WindowFont& font) { return form::ScaledToTextHeight(length, font.TextHeight()); }

// The system's control for each kind of the description, with its styles.
struct NativeControl {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

NativeControl NativeControlOf(form::ControlKind kind) {
  using enum form::ControlKind;
  switch (kind) {
    case Label: return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    // A notice takes the mouse, for its tool tip, and shortens in its middle
    // a text longer than its frame.
    case StaticText: return {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY | SS_PATHELLIPSIS | WS_BORDER, 0};
    case GroupBox: return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case Edit: return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Button:
    case BitBtn: return {L"BUTTON", BS_PUSHBUTTON, 0};
    case Image: break;
  }
  throw std::logic_error("an image is a window of the program's own class");
}

// The system's group box draws its frame and title only; as the parent of
// controls it must also paint its ground and pass their notices on.
LRESULT GroupAnswer(HWND group, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT ground{};
      GetClientRect(group, &ground);
      FillRect(reinterpret_cast<HDC>(wParam), &ground, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: return SendMessageW(GetParent(group), message, wParam, lParam);
    default: return DefSubclassProc(group, message, wParam, lParam);
  }
}

LRESULT CALLBACK GroupProcedure(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                DWORD_PTR /*data*/) noexcept {
  return Guarded([=] { return GroupAnswer(group, message, wParam, lParam); }, 0);
}

// Labels and framed notices take the size of `text` in the window font, the
// notices' frame around it, but no more than `maxWidth`.
void FitToText(HWND control, const std::wstring& text, HFONT font, bool framed,
               int maxWidth = std::numeric_limits<int>::max()) {
  SIZE size{};
  {
    const WindowDc dc(control);
    const Selection inFont(dc.Get(), font);
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  const int frame = framed ? 2 * kNoticeFrame : 0;
  SetWindowPos(control, nullptr, 0, 0, std::min<int>(size.cx + frame, maxWidth), size.cy + frame,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An item's caption with its shortcut right-aligned after a tab, as menus show it.
std::wstring MenuText(const form::MenuItem& item) {
  std::wstring text = Wide(item.Caption);
  if (!item.Shortcut.empty()) text += L'\t' + Wide(item.Shortcut);
  return text;
}

void AppendItem(HMENU menu, UINT flags, UINT_PTR id, const std::wstring& text) {
  if (AppendMenuW(menu, flags, id, text.c_str()) == FALSE) ThrowLastError("AppendMenuW");
}

// The menu bar, ours until the window takes it.
OwnedMenu BuildMenu() {
  OwnedMenu bar(CreateMenu());
  if (bar == nullptr) ThrowLastError("CreateMenu");
  for (const form::MenuItem* top : form::MenuItemsUnder(form::kMenuName)) {
    OwnedMenu list(CreatePopupMenu());
    if (list == nullptr) ThrowLastError("CreatePopupMenu");
    for (const form::MenuItem* item : form::MenuItemsUnder(top->Name)) {
      AppendItem(list.get(), MF_STRING, static_cast<UINT_PTR>(TForm1::MenuItemId(item->Name)), MenuText(*item));
    }
    AppendItem(bar.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(list.get()), Wide(top->Caption));
    static_cast<void>(list.release());  // the bar's now
  }
  return bar;
}

// The keys the form's shortcuts name by a word.
constexpr std::pair<std::string_view, WORD> kNamedKeys[] = {{"Left", VK_LEFT}, {"Right", VK_RIGHT}};

// A shortcut of the form's tables ("Ctrl+C", "Ctrl+Shift+Left": modifiers,
// then a letter, a digit or a named key) as an accelerator that sends `id`
// in a WM_COMMAND.
ACCEL Accelerator(std::string_view shortcut, int id) {
  ACCEL accelerator{FVIRTKEY, 0, static_cast<WORD>(id)};
  for (const auto& [name, flag] :
       {std::pair{std::string_view("Ctrl+"), FCONTROL}, std::pair{std::string_view("Shift+"), FSHIFT},
        std::pair{std::string_view("Alt+"), FALT}}) {
    if (shortcut.starts_with(name)) {
      accelerator.fVirt |= flag;
      shortcut.remove_prefix(name.size());
    }
  }
  if (const auto* named = std::ranges::find(kNamedKeys, shortcut, &std::pair<std::string_view, WORD>::first);
      named != std::end(kNamedKeys)) {
    accelerator.key = named->second;
    return accelerator;
  }
  if (shortcut.size() != 1 || !std::isalnum(static_cast<unsigned char>(shortcut[0]))) {
    throw std::logic_error("a shortcut the window cannot take: " + std::string(shortcut));
  }
  accelerator.key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(shortcut[0])));  // the key's code
  return accelerator;
}

// The menu items' keys and the turn keys.
OwnedAccelerators BuildShortcuts() {
  std::vector<ACCEL> table;
  for (const form::MenuItem& item : form::MenuItems()) {
    if (!item.Shortcut.empty()) table.push_back(Accelerator(item.Shortcut, TForm1::MenuItemId(item.Name)));
  }
  for (const form::TurnKey& key : form::kTurnKeys) {
    table.push_back(Accelerator(key.shortcut, kFirstTurnKeyId + IndexOf(form::kTurnKeys, key)));
  }
  OwnedAccelerators shortcuts(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
  if (shortcuts == nullptr) ThrowLastError("CreateAcceleratorTableW");
  return shortcuts;
}

bool IsTextField(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return lstrcmpiW(name, L"Edit") == 0;
}

// The keys that a text field edits with when pressed with Ctrl (and Shift):
// copy, cut, paste, undo, select all, a word back and on, to the start and
// the end, a word deleted, copy and paste again.
constexpr WPARAM kTextFieldCtrlKeys[] = {'C',      'X',     'V',    'Z',     'A',       VK_LEFT,
                                         VK_RIGHT, VK_HOME, VK_END, VK_BACK, VK_DELETE, VK_INSERT};

// A focused text field takes its own editing keys (Ctrl+C copies its
// selection, Ctrl+Left moves by a word) before the window's shortcuts; a
// shortcut it does not edit with, such as Ctrl+O, reaches the window from
// the field too, as in the Qt window.
bool TextFieldTakes(const MSG& message) {
  return IsTextField(GetFocus()) && (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
         GetKeyState(VK_CONTROL) < 0 &&
         std::ranges::find(kTextFieldCtrlKeys, message.wParam) != std::end(kTextFieldCtrlKeys);
}

std::string FieldText(HWND field) { return Utf8FromWide(WindowText(field)); }

// What a control of each kind is to a screen reader.
long RoleOf(form::ControlKind kind) {
  using enum form::ControlKind;
  switch (kind) {
    case Image: return ROLE_SYSTEM_GRAPHIC;
    case Label:
    case StaticText: return ROLE_SYSTEM_STATICTEXT;
    case GroupBox: return ROLE_SYSTEM_GROUPING;
    case Edit: return ROLE_SYSTEM_TEXT;
    case Button:
    case BitBtn: return ROLE_SYSTEM_PUSHBUTTON;
  }
  return 0;
}

// The system would name a field by the static text made before it, which
// the form's order makes wrong, and a picture not at all: every control
// takes the form's name and its kind's role, and the pictures say what they
// show.
void NameForScreenReaders(HWND control, const form::Component& component) {
  SetAccessibleTexts(control, {Wide(form::AccessibleName(component.Name)), RoleOf(component.Kind),
                               Wide(form::AccessibleDescription(component.Name))});
}

void MoveToBottom(HWND control) {
  SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The buttons whose clicks have handlers of their own, by the names the
// program documents; another button's click hands its action to the session.
struct ClickHandler {
  std::string_view button;
  void (TForm1::*click)(HWND);
};
constexpr ClickHandler kClickHandlers[] = {{"Button1", &TForm1::Button1Click}, {"Button2", &TForm1::Button2Click}};

}  // namespace

// The window's client area holds one child of the content's size, which
// carries every control and moves under the scroll bars; it passes the
// controls' notices on to the window.
class TForm1::Content final : public BaseWindow {
 public:
  explicit Content(HWND window) {
    Create({L"CrystalContent", COLOR_BTNFACE}, L"",
           {WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {}, window});
  }

  // The content reaches to the farthest right and bottom edges of its
  // controls, as they came out once labels took the size of their text.
  void FitToControls() {
    RECT extent{};
    for (HWND child = GetWindow(Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT place{};
      GetWindowRect(child, &place);
      MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
      extent.right = std::max(extent.right, place.right);
      extent.bottom = std::max(extent.bottom, place.bottom);
    }
    SetWindowPos(Handle(), nullptr, 0, 0, extent.right, extent.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) return SendMessageW(GetParent(Handle()), message, wParam, lParam);
    return Default(message, wParam, lParam);
  }
};

WindowFont::WindowFont() {
  const WindowDc screen;
  LOGFONTW description{};
  description.lfHeight =
      -MulDiv(form::kFontPixelHeight, GetDeviceCaps(screen.Get(), LOGPIXELSY), USER_DEFAULT_SCREEN_DPI);
  description.lfCharSet = DEFAULT_CHARSET;
  const std::wstring face = Wide(form::kFontFace);
  face.copy(description.lfFaceName, LF_FACESIZE - 1);
  font_.reset(CreateFontIndirectW(&description));
  if (font_ == nullptr) ThrowLastError("CreateFontIndirectW");
  const Selection inFont(screen.Get(), font_.get());
  SIZE zero{};
  GetTextExtentPoint32W(screen.Get(), L"0", 1, &zero);
  textHeight_ = zero.cy;
}

TForm1::TForm1(ApplicationWindow& application, CoordinateFile file, ErrorBox& errorBox)
    : application_(&application),
      errorBox_(&errorBox),
      session_(
          {ScaledImage1(Image1Description().Place.Width, font_), ScaledImage1(Image1Description().Place.Height, font_)},
          std::move(file), [&application] { return Utf8FromWide(application.Title()); }),
      explanation_(RasterFromBitmapResource(L"EXPLANATION")) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kWindowIconId));
  // Files dropped on the window come as WM_DROPFILES; the style takes them
  // without a call into the shell's DLL at start.
  OwnedMenu menu = BuildMenu();
  Create({L"TForm1", COLOR_BTNFACE, icon}, Wide(form::kCaption).c_str(),
         {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_ACCEPTFILES, FittedToMonitor(form::kWindowPlace),
          application.Handle(), menu.get()});
  static_cast<void>(menu.release());  // the window's now, destroyed with it
  BuildControls();
  ShowFileNotice(session_.CoordinateFileNotice());
  shortcuts_ = BuildShortcuts();
  UpdateScrollBars();
}

// The controls, the image objects, the font and the door picture are members:
// the window and everything in it go first, the tool tip and the manual, which
// it owns, with it.
TForm1::~TForm1() { Destroy(); }

void TForm1::BuildControls() {
  const int textHeight = font_.TextHeight();
  content_ = std::make_unique<Content>(Handle());
  const auto components = form::Components();
  for (const form::Component& component : components) {
    const HWND parent = component.Parent == form::kFormName ? content_->Handle() : controls_.at(component.Parent);
    const HWND control = CreateControl(component, parent, ScaledPlace(component.Place, textHeight),
                                       kFirstControlId + IndexOf(components, component));
    controls_.emplace(component.Name, control);
  }
  content_->FitToControls();
  OrderTabStops();
  // The system hides the focus rectangle and the mnemonics until a key is
  // pressed; they show from the start, for whoever follows the focus by eye.
  SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
}

HWND TForm1::CreateControl(const form::Component& component, HWND parent, const RECT& place, int id) {
  if (component.Kind == form::ControlKind::Image) {
    ImageControl::Source source = [this] { return &explanation_; };
    ImageControl::Drag drag;
    if (&component == &Image1Description()) {
      source = [this] { return session_.Area().Picture(); };
      drag = {[this] { session_.BeginTurn(); },
              [this](int across) { session_.Turn(across * form::kDegreesPerPixel, *this); }};
    }
    images_.push_back(std::make_unique<ImageControl>(parent, place, id, std::move(source), std::move(drag)));
    return images_.back()->Handle();
  }
  const NativeControl native = NativeControlOf(component.Kind);
  const DWORD tabStop = form::TakesFocus(component.Kind) ? WS_TABSTOP : 0;
  const HWND control =
      CreateWindowExW(native.exStyle, native.className, Wide(component.Caption).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | tabStop | native.style, place.left, place.top,
                      place.right - place.left, place.bottom - place.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (control == nullptr) ThrowLastError("CreateWindowExW");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  if (component.Kind == form::ControlKind::Label || component.Kind == form::ControlKind::StaticText) {
    FitToText(control, WindowText(control), font_.Handle(), component.Kind == form::ControlKind::StaticText);
  }
  if (component.Kind == form::ControlKind::GroupBox) SetWindowSubclass(control, &GroupProcedure, 0, 0);
  if (component.Kind == form::ControlKind::BitBtn) {
    door_.reset(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDoorIconId), IMAGE_ICON,
                                              kDoorSize, kDoorSize, LR_DEFAULTCOLOR)));
    SendMessageW(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(door_.get()));
  }
  if (component.ReadOnly) SendMessageW(control, EM_SETREADONLY, TRUE, 0);
  return control;
}

// The dialog keys walk a parent's tab stops in the order of its children's
// windows: the fields and buttons go last, in the focus order, each group
// before its first field, so that the keys walk into it in its turn.
void TForm1::OrderTabStops() const {
  std::string_view group;
  for (const form::Component* stop : form::FocusOrder()) {
    if (stop->Parent != form::kFormName && stop->Parent != group) {
      group = stop->Parent;
      MoveToBottom(Component(group));
    }
    MoveToBottom(Component(stop->Name));
  }
}

TTTOOLINFOW TForm1::Tool(std::string_view control, wchar_t* text) const {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(Component(control));
  tool.lpszText = text;
  return tool;
}

// Edit5's tool tip gives Alpha and Beta in radians; it stays empty, and is
// not shown, until a command has taken them. StaticText1's gives the path of
// the file in use, which the file notice writes.
void TForm1::BuildToolTip() {
  toolTip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  if (toolTip_ == nullptr) ThrowLastError("CreateWindowExW(tooltips_class32)");
  SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, kToolTipWidth);  // the text's own lines break it
  wchar_t empty[] = L"";
  TTTOOLINFOW edit5 = Tool("Edit5", empty);
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&edit5));
  std::wstring path = Wide(session_.CoordinateFileNotice().toolTip);
  TTTOOLINFOW notice = Tool("StaticText1", path.data());
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&notice));
}

void TForm1::SetToolTip(std::string_view control, const std::string& text) {
  std::wstring tip = Wide(text);
  TTTOOLINFOW tool = Tool(control, tip.data());
  SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm1::NameControlsForScreenReaders() const {
  for (const form::Component& component : form::Components()) {
    NameForScreenReaders(Component(component.Name), component);
  }
  SetAccessibleDescription(Component(Image1Description().Name), Wide(session_.DrawingDescription()));
}

// A notice that names a file takes the size of its text, as the caption does,
// but no more than the layout's width: the notice's style shortens a longer
// name in its middle, and the tool tip gives the whole path. It takes its
// size before its text: the text paints the whole notice at once, whereas a
// notice made wider after its text repaints only the strip it gained, and
// the text painted at the old width, shortened for it, would stay beside it.
void TForm1::ShowFileNotice(const session::FileNotice& notice) {
  const HWND label = Component("StaticText1");
  if (notice.namesFile) {
    const std::wstring text = Wide(notice.text);
    const RECT layout = ScaledPlace(form::Find("StaticText1").Place, font_.TextHeight());
    FitToText(label, text, font_.Handle(), true, layout.right - layout.left);
    SetWindowTextW(label, text.c_str());
  }
  if (toolTip_ != nullptr) SetToolTip("StaticText1", notice.toolTip);  // else the tool tip takes it when made
}

void TForm1::UseFile(CoordinateFile file) { session_.UseFile(std::move(file), *this); }

void TForm1::Open(const std::filesystem::path& path) { session_.Open(path, *this); }

void TForm1::OpenWhenShown(std::filesystem::path path) { openWhenShown_ = std::move(path); }

// Of the files dropped the first is read; the drawing stays until the next
// command.
void TForm1::TakeDrop(HDROP drop) {
  const OwnedDrop files(drop);
  const UINT length = DragQueryFileW(files.get(), 0, nullptr, 0);
  if (length == 0) return;
  std::wstring path(length + 1, L'\0');
  path.resize(DragQueryFileW(files.get(), 0, path.data(), length + 1));
  Open(path);
}

HWND TForm1::Component(std::string_view name) const { return controls_.at(name); }

int TForm1::MenuItemId(std::string_view name) {
  const auto items = form::MenuItems();
  const auto found = std::ranges::find(items, name, &form::MenuItem::Name);
  if (found == items.end()) throw std::out_of_range("no menu item " + std::string(name));
  return kFirstMenuId + static_cast<int>(found - items.begin());
}

// The tool tip, a window of its own, and the names are made after the first
// picture: before it, they held the window's first appearance back by some
// 5% of the program's start under Wine.
void TForm1::Show(int showCommand) {
  ShowWindow(Handle(), showCommand);
  UpdateWindow(Handle());
  BuildToolTip();
  NameControlsForScreenReaders();
  SetFocus(Component(form::FocusOrder().front()->Name));
  PostMessageW(Handle(), kAfterFirstPaint, 0, 0);
}

// The file the command line names is opened over the window shown.
void TForm1::AfterFirstPaint() {
  if (openWhenShown_) Open(*std::exchange(openWhenShown_, std::nullopt));
}

bool TForm1::PreTranslate(MSG& message) {
  if (manual_ != nullptr && manual_->TakesEscape(message)) return true;
  if (GetAncestor(message.hwnd, GA_ROOT) != Handle()) return false;
  if (session_.Animating() && StopsTheAnimation(message.message)) {
    session_.StopAnimation(*this);
    return true;
  }
  // No control of the window uses the wheel: its turns scroll the window,
  // over whichever control they were sent to.
  if (message.message == WM_MOUSEWHEEL || message.message == WM_MOUSEHWHEEL) {
    SendMessageW(Handle(), message.message, message.wParam, message.lParam);
    return true;
  }
  if (!TextFieldTakes(message) && TranslateAcceleratorW(Handle(), shortcuts_.get(), &message) != 0) return true;
  return IsDialogMessageW(Handle(), &message) != FALSE;
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_SIZE: UpdateScrollBars(); return 0;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_DROPFILES: TakeDrop(reinterpret_cast<HDROP>(wParam)); return 0;
    // A turn away from the user is positive and scrolls up; with Shift, left.
    // The horizontal wheel's positive turn is to the right.
    case WM_MOUSEWHEEL:
      Wheel((GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0 ? SB_HORZ : SB_VERT, -GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_MOUSEHWHEEL: Wheel(SB_HORZ, GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case kAfterFirstPaint: AfterFirstPaint(); return 0;
    case WM_TIMER:
      if (wParam != kAnimationTimer) break;
      session_.AnimationTick(*this);
      return 0;
    case WM_ACTIVATE:
      // Back to the control that had the focus when the window was left.
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
      } else if (lastFocus_ != nullptr && IsChild(Handle(), lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        application_->Minimize();
        return 0;
      }
      break;
    case WM_DESTROY:
      // Closed without a question (the default handling of WM_CLOSE), nothing
      // saved: the program ends.
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}

// A control's id and a menu item's id are its place in the form's table,
// which gives its action.
void TForm1::OnCommand(int id, int code, HWND sender) {
  const auto components = form::Components();
  const auto items = form::MenuItems();
  if (const auto control = static_cast<std::size_t>(id - kFirstControlId); control < components.size()) {
    if (code != BN_CLICKED) return;
    const form::Component& clicked = components[control];
    if (const auto* handler = std::ranges::find(kClickHandlers, clicked.Name, &ClickHandler::button);
        handler != std::end(kClickHandlers)) {
      (this->*handler->click)(sender);
    } else {
      Perform(clicked.OnClick);
    }
  } else if (const auto item = static_cast<std::size_t>(id - kFirstMenuId); item < items.size()) {
    Perform(items[item].OnChoose);
  } else if (const auto key = static_cast<std::size_t>(id - kFirstTurnKeyId); key < std::size(form::kTurnKeys)) {
    session_.TurnStep(form::kTurnKeys[key].degrees, *this);
  }
}

void TForm1::Perform(form::Action action) { session_.Perform(action, *this); }

void TForm1::Button1Click(HWND /*Sender*/) { Perform(form::Action::AxesAndCrystal); }

void TForm1::Button2Click(HWND /*Sender*/) { Perform(form::Action::TranslatedCopies); }

session::ViewFields TForm1::Fields() const {
  return {FieldText(Component("Edit1")), FieldText(Component("Edit2")), FieldText(Component("Edit3"))};
}

form::Size TForm1::ClientSize() const { return {ClientWidth(), ClientHeight()}; }

void TForm1::WriteAlpha(const std::string& text) { SetWindowTextW(Component("Edit1"), Wide(text).c_str()); }

void TForm1::WriteScale(const std::string& text) { SetWindowTextW(Component("Edit2"), Wide(text).c_str()); }

// Image1 is invalidated; as an error box that opens next runs its own message
// loop, the partial drawing is painted behind it.
void TForm1::ShowDrawing() { InvalidateRect(Component(Image1Description().Name), nullptr, FALSE); }

void TForm1::DescribeDrawing(const std::string& description) {
  SetAccessibleDescription(Component(Image1Description().Name), Wide(description));
}

void TForm1::ShowTakenView(const session::TakenViewTexts& texts) {
  SetWindowTextW(Component("Edit5"), Wide(texts.text).c_str());
  SetToolTip("Edit5", texts.toolTip);
}

void TForm1::ShowError(const session::ErrorReport& report) { errorBox_->Show(Wide(report.title), Wide(report.text)); }

// A dialog runs a message loop of its own: an error that a window procedure
// kept meanwhile ends the action that opened the dialog, as its own error.
void TForm1::Inform(std::string_view title, std::string_view text) {
  win::Inform(Handle(), title, text);
  RethrowKeptError();
}

std::optional<std::filesystem::path> TForm1::AskFileToOpen(const session::OpenQuestion& question) {
  std::optional<std::filesystem::path> chosen = win::AskOpenFile(Handle(), question);
  RethrowKeptError();
  return chosen;
}

std::optional<PictureOptions> TForm1::AskSaveOptions(const PictureOptions& current, form::Size picture) {
  return win::AskSaveOptions(Handle(), DialogFont{font_.Handle(), font_.TextHeight()}, current, picture);
}

std::optional<session::TurnSaveOptions> TForm1::AskTurnSaveOptions(const session::TurnSaveOptions& current,
                                                                   form::Size picture) {
  return win::AskTurnSaveOptions(Handle(), DialogFont{font_.Handle(), font_.TextHeight()}, current, picture);
}

std::optional<session::ChosenFile> TForm1::AskFileName(const session::SaveQuestion& question) {
  std::optional<session::ChosenFile> chosen = AskSaveFile(Handle(), question);
  RethrowKeptError();
  return chosen;
}

std::unique_ptr<session::Printer> TForm1::AskPrinter(const session::PrintQuestion& question) {
  std::unique_ptr<session::Printer> printer = win::AskPrinter(Handle(), question);
  RethrowKeptError();
  return printer;
}

bool TForm1::PutOnClipboard(const Raster& picture) { return win::PutOnClipboard(Handle(), picture); }

void TForm1::ShowAbout(const session::HelpText& about) {
  win::ShowAbout(Handle(), about);
  RethrowKeptError();
}

void TForm1::ShowManual(const session::HelpText& manual) { win::ShowManual(Handle(), manual_, manual); }

void TForm1::StartTicks(int milliseconds) {
  if (SetTimer(Handle(), kAnimationTimer, static_cast<UINT>(milliseconds), nullptr) == 0) ThrowLastError("SetTimer");
}

void TForm1::StopTicks() { KillTimer(Handle(), kAnimationTimer); }

// As the close box.
void TForm1::Close() { SendMessageW(Handle(), WM_CLOSE, 0, 0); }

int TForm1::ClientWidth() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return client.right;
}

int TForm1::ClientHeight() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return client.bottom;
}

// Which bars show, and the page of each, follow from the content's size and
// the client area as it is without bars: a bar shows when the content is
// larger than the room left beside the other bar, so a vertical bar can bring
// the horizontal one and the other way round. The bar that appears narrows
// the client area and sends WM_SIZE again, which comes to the same result.
void TForm1::UpdateScrollBars() {
  if (content_ == nullptr) return;
  RECT content{};
  GetWindowRect(content_->Handle(), &content);
  const int width = content.right - content.left;
  const int height = content.bottom - content.top;
  const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  const int roomWidth = ClientWidth() + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
  const int roomHeight = ClientHeight() + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
  bool horizontal = width > roomWidth;
  const bool vertical = height > roomHeight || (horizontal && height > roomHeight - barHeight);
  horizontal = horizontal || (vertical && width > roomWidth - barWidth);
  for (const auto& [bar, length, page] : {std::tuple{SB_HORZ, width, roomWidth - (vertical ? barWidth : 0)},
                                          std::tuple{SB_VERT, height, roomHeight - (horizontal ? barHeight : 0)}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = length - 1;
    info.nPage = static_cast<UINT>(std::max(page, 0));
    SetScrollInfo(Handle(), bar, &info, TRUE);
  }
  MoveContent();
}

void TForm1::Scroll(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle(), bar, &info);
  const int page = static_cast<int>(info.nPage);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP: position -= kScrollLine; break;
    case SB_LINEDOWN: position += kScrollLine; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
  }
  ScrollTo(bar, position);
}

void TForm1::ScrollTo(int bar, int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = position;  // the system keeps it within the range
  SetScrollInfo(Handle(), bar, &info, TRUE);
  MoveContent();
}

// `delta` toward the end of the bar (down, right), in the wheel's units: each
// whole notch (WHEEL_DELTA) scrolls the lines the user set for the wheel, or
// a page where they chose a page a notch; what is left of a fine-grained
// wheel's turn waits for the rest of its notch.
void TForm1::Wheel(int bar, int delta) {
  int& pending = bar == SB_HORZ ? wheelAcross_ : wheelDown_;
  pending += delta;
  const int notches = pending / WHEEL_DELTA;
  if (notches == 0) return;
  pending -= notches * WHEEL_DELTA;
  UINT lines = 3;  // the system's own default, should the setting not be read
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS | SIF_PAGE;
  GetScrollInfo(Handle(), bar, &info);
  const int step = lines == WHEEL_PAGESCROLL ? static_cast<int>(info.nPage) : static_cast<int>(lines) * kScrollLine;
  ScrollTo(bar, info.nPos + notches * step);
}

int TForm1::ScrollPosition(int bar) const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  return GetScrollInfo(Handle(), bar, &info) ? info.nPos : 0;
}

void TForm1::MoveContent() {
  SetWindowPos(content_->Handle(), nullptr, -ScrollPosition(SB_HORZ), -ScrollPosition(SB_VERT), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace crystal::win

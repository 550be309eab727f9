// The Windows window under Wine: built from the description of the form,
// driven through window messages as a user's typing and clicks arrive, and
// compared with the plotting core run directly.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <richedit.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core/commands.h"
#include "core/user_locale.h"
#include "core/utf16.h"
#include "core/utf8.h"
#include "form/form.h"
#include "form/help_texts.h"
#include "form/menu_texts.h"
#include "form/proposed_scale.h"
#include "form/save_options_form.h"
#include "form/turn.h"
#include "picture/picture_file.h"
#include "tests/core/coordinate_file_fixture.h"
#include "tests/picture/gif_decode.h"
#include "testsupport/png_header.h"
#include "testsupport/temp_folder.h"
#include "win/application.h"
#include "win/callback_guard.h"
#include "win/main_form.h"
#include "win/menu_actions.h"
#include "win/placement.h"
#include "win/save_options_dialog.h"

namespace crystal::win {
namespace {

class RecordingErrorBox final : public ErrorBox {
 public:
  void Show(const std::wstring& title, const std::wstring& text) override { shown.emplace_back(title, text); }
  std::vector<std::pair<std::wstring, std::wstring>> shown;
};

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A window's place in its parent's client area.
RECT PlaceInParent(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

RECT ScreenPlace(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  return place;
}

// The clipboard's data in `format`, empty when it holds none.
std::string ClipboardBytes(UINT format) {
  if (OpenClipboard(nullptr) == FALSE) return {};
  std::string bytes;
  if (const HANDLE data = GetClipboardData(format); data != nullptr) {
    bytes.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

std::wstring ClipboardText() {
  const std::string bytes = ClipboardBytes(CF_UNICODETEXT);
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)).c_str();
}

void SetClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// A CF_DIB as a raster: read by its header, bottom-up rows of 24 or 32 bits.
std::optional<Raster> DibPixels(const std::string& dib) {
  BITMAPINFOHEADER header{};
  if (dib.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, dib.data(), sizeof header);
  if (header.biCompression != BI_RGB || (header.biBitCount != 24 && header.biBitCount != 32)) return std::nullopt;
  const int bytesPerPixel = header.biBitCount / 8;
  const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * bytesPerPixel + 3) / 4 * 4;
  if (header.biHeight <= 0 || dib.size() < header.biSize + stride * header.biHeight) return std::nullopt;
  Raster raster(header.biWidth, header.biHeight);
  for (int y = 0; y < header.biHeight; ++y) {
    const char* row = dib.data() + header.biSize + stride * (header.biHeight - 1 - y);
    for (int x = 0; x < header.biWidth; ++x) {
      const auto* pixel = reinterpret_cast<const unsigned char*>(row + x * bytesPerPixel);
      raster.Data()[y * header.biWidth + x] = 0xFF000000u | (pixel[2] << 16) | (pixel[1] << 8) | pixel[0];
    }
  }
  return raster;
}

// The dialog box that has the keyboard (a message box, the file dialog, the
// save options), or null.
HWND ActiveDialog() {
  const HWND active = GetActiveWindow();
  return active != nullptr && ClassName(active) == L"#32770" ? active : nullptr;
}

bool IsSaveOptionsDialog(HWND window) { return Text(window) == Wide(form::kSaveOptionsTitle); }

// Answers the dialog boxes that come up while it lives: the one that has
// the keyboard goes to `answer` every 100 milliseconds. A timer procedure
// takes no state of its own, so a test keeps what it sees in statics.
class DialogAnswerer {
 public:
  using Answer = void (*)(HWND dialog);
  explicit DialogAnswerer(Answer answer) : timer_(SetTimer(nullptr, 0, 100, &Tick)) { answer_ = answer; }
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;
  ~DialogAnswerer() { KillTimer(nullptr, timer_); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND active = ActiveDialog(); active != nullptr) answer_(active);
  }
  static inline Answer answer_ = nullptr;
  UINT_PTR timer_;
};

// A key as a dialog's own loop hands it over, to the control with the focus;
// with `alt`, as the character of a key pressed with Alt.
void PressInDialog(HWND dialog, WPARAM key, bool alt = false) {
  constexpr LPARAM kAltDown = 1 << 29;  // the context bit of a key pressed with Alt
  MSG message{};
  message.hwnd = GetFocus();
  message.message = alt ? WM_SYSCHAR : WM_KEYDOWN;
  message.wParam = key;
  message.lParam = alt ? kAltDown | 1 : 1;
  IsDialogMessageW(dialog, &message);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool SamePixels(const Raster& a, const Raster& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Data(), a.Data() + static_cast<std::ptrdiff_t>(a.Width()) * a.Height(), b.Data());
}

bool AllWhite(const Raster& raster) {
  return std::all_of(raster.Data(), raster.Data() + static_cast<std::ptrdiff_t>(raster.Width()) * raster.Height(),
                     [](std::uint32_t pixel) { return pixel == ToRgb32(clWhite); });
}

const wchar_t* ExpectedClass(form::ControlKind kind) {
  switch (kind) {
    case form::ControlKind::Image: return L"CrystalImage";
    case form::ControlKind::Label:
    case form::ControlKind::StaticText: return L"Static";
    case form::ControlKind::Edit: return L"Edit";
    case form::ControlKind::GroupBox:
    case form::ControlKind::Button:
    case form::ControlKind::BitBtn: return L"Button";
  }
  return L"";
}

// A window of the program's own class whose handling of one message throws,
// naming the message and its wParam.
class FailingWindow final : public BaseWindow {
 public:
  explicit FailingWindow(UINT failing) : failing_(failing) {
    Create({L"CrystalFailingWindow", COLOR_WINDOW}, L"", {WS_POPUP, 0, {0, 0, 10, 10}});
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == failing_) {
      throw std::runtime_error("message " + std::to_string(message) + " failed, #" + std::to_string(wParam));
    }
    return Default(message, wParam, lParam);
  }

 private:
  UINT failing_;
};

// What `step` threw, or empty.
std::string ThrownBy(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
  }

  void SetUp() override { Build(); }

  // A new window over a new coordinate file, as at start-up.
  void Build() {
    form_.reset();
    file_ = folder_.Write("solidstate.txt", SampleRecords(18));
    application_ = std::make_unique<ApplicationWindow>(ApplicationTitle(ProgramPath()));
    form_ = std::make_unique<TForm1>(*application_, CoordinateFile(file_), box_);
    application_->SetMainWindow(form_->Handle());
    form_->Show(SW_SHOWNORMAL);
    Pump();
  }

  static void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  [[nodiscard]] HWND Control(std::string_view name) const { return form_->Component(name); }

  // As typed: one WM_CHAR a character, into the field with the focus.
  void Type(std::string_view field, std::wstring_view text) const {
    SetFocus(Control(field));
    for (const wchar_t c : text) SendMessageW(Control(field), WM_CHAR, c, 1);
  }

  void Click(std::string_view button) const {
    SendMessageW(Control(button), BM_CLICK, 0, 0);
    Pump();
  }

  // The axes and the cell, for a picture to save.
  void DrawTheCell() const {
    Type("Edit1", L"30");
    Type("Edit2", L"10");
    Type("Edit3", L"8");
    Click("Button1");
  }

  // A key as the event loop hands it over.
  bool Key(WPARAM key) const {
    MSG message{};
    message.hwnd = GetFocus();
    message.message = WM_KEYDOWN;
    message.wParam = key;
    message.lParam = 1;
    return form_->PreTranslate(message);
  }

  // A key pressed with Ctrl held (and Shift, when `shift`), through the
  // event loop's steps: the window's shortcuts first, then the translation
  // into characters and the control with the focus; the modifiers are held
  // in the thread's keyboard state, which the shortcuts and the translation
  // read.
  void CtrlKey(WPARAM key, bool shift = false) const {
    BYTE state[256] = {};
    GetKeyboardState(state);
    const BYTE ctrl = state[VK_CONTROL];
    const BYTE shiftBefore = state[VK_SHIFT];
    state[VK_CONTROL] = 0x80;
    if (shift) state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
    MSG message{};
    message.hwnd = GetFocus();
    message.message = WM_KEYDOWN;
    message.wParam = key;
    message.lParam = 1;
    if (!form_->PreTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Pump();
    state[VK_CONTROL] = ctrl;
    state[VK_SHIFT] = shiftBefore;
    SetKeyboardState(state);
  }

  // The left button pressed on the plot area at `from`, the mouse moved
  // through `to`, a move's message each, then released, as the system
  // sends them to the plot area, which holds the mouse.
  void Drag(POINT from, std::initializer_list<POINT> to) const {
    const HWND image = Control("Image1");
    SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (const POINT& at : to) {
      SendMessageW(image, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
      Pump();
    }
    SendMessageW(image, WM_LBUTTONUP, 0, 0);
    Pump();
  }

  void Draw() const {
    Type("Edit1", L"30");
    Type("Edit2", L"1");
    Type("Edit3", L"10");
    Click("Button1");
    Click("Button2");
  }

  // The core's own drawing, for the same fields and client size as the window's.
  [[nodiscard]] std::unique_ptr<PlotArea> DrawnByCore(std::string_view alpha, std::string_view scale,
                                                      std::string_view size, bool copies) const {
    auto area = std::make_unique<PlotArea>(form_->Area().Width(), form_->Area().Height());
    Plotter plotter(*area, CoordinateFile(file_));
    try {
      plotter.AxesAndCrystal({form_->ClientWidth(), form_->ClientHeight(), {alpha, scale, size, UserDecimalSymbol()}});
      if (copies) plotter.TranslatedCopies();
    } catch (const Error&) {
      // What was drawn before the error stays, in the window as here.
    }
    return area;
  }

  testing::TempFolder folder_{"crystal-window"};
  std::filesystem::path file_;
  RecordingErrorBox box_;
  std::unique_ptr<ApplicationWindow> application_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowTest, ComponentsStandWhereTheDescriptionPutsThemInTheirKindOfControl) {
  const int textHeight = form_->Font().TextHeight();
  for (const form::Component& c : form::Components()) {
    SCOPED_TRACE(c.Name);
    const HWND control = Control(c.Name);
    ASSERT_TRUE(IsWindow(control));
    EXPECT_EQ(ClassName(control), ExpectedClass(c.Kind));
    if (c.Parent != form::kFormName) {
      EXPECT_EQ(GetParent(control), Control(c.Parent));
    }
    EXPECT_TRUE(IsChild(form_->Handle(), control));
    EXPECT_EQ(Text(control), Wide(c.Caption));

    const form::Rect expected = form::ScaledToTextHeight(c.Place, textHeight);
    const RECT place = PlaceInParent(control);
    EXPECT_EQ(place.left, expected.Left);
    EXPECT_EQ(place.top, expected.Top);
    // Labels and framed notices take the size of their text in the font at hand.
    if (c.Kind != form::ControlKind::Label && c.Kind != form::ControlKind::StaticText) {
      EXPECT_EQ(place.right, expected.Right());
      EXPECT_EQ(place.bottom, expected.Bottom());
    }
    EXPECT_EQ((GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0, form::TakesFocus(c.Kind));
    if (c.Kind == form::ControlKind::Edit) {
      EXPECT_EQ((GetWindowLongW(control, GWL_STYLE) & ES_READONLY) != 0, c.ReadOnly);
    }
  }
  // The plot area's raster takes Image1's size.
  const RECT image1 = PlaceInParent(Control("Image1"));
  EXPECT_EQ(form_->Area().Width(), image1.right - image1.left);
  EXPECT_EQ(form_->Area().Height(), image1.bottom - image1.top);
}

TEST_F(WindowTest, TypedFieldsAndBothButtonsDrawWhatTheCoreDraws) {
  Type("Edit1", L"30");
  Type("Edit2", L"10");
  Type("Edit3", L"8");
  Click("Button1");
  ASSERT_NE(form_->Area().Picture(), nullptr);
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), *DrawnByCore("30", "10", "8", false).get()->Picture()));
  EXPECT_FALSE(AllWhite(*form_->Area().Picture()));
  EXPECT_EQ(Text(Control("Edit5")), L"30°; 10; 8");

  Click("Button2");
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), *DrawnByCore("30", "10", "8", true)->Picture()));
  EXPECT_TRUE(box_.shown.empty());
}

// The tool tip controls that `owner` owns.
std::vector<HWND> ToolTipsOf(HWND owner) {
  std::pair<HWND, std::vector<HWND>> search{owner, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        auto& [wanted, tips] = *reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(found);
        if (GetWindow(window, GW_OWNER) == wanted && ClassName(window) == TOOLTIPS_CLASSW) tips.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// The text of a control's tool in the window's one tool tip control.
std::wstring ToolTipText(const TForm1& form, std::string_view control) {
  const std::vector<HWND> tips = ToolTipsOf(form.Handle());
  if (tips.size() != 1) return L"<no single tool tip control>";
  wchar_t text[512] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = form.Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(form.Component(control));
  tool.lpszText = text;
  if (SendMessageW(tips.front(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) return L"<no tool>";
  tool.lpszText = text;
  SendMessageW(tips.front(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return text;
}

// Edit5's tip is empty until a command takes the view, whether the command
// comes before the event loop has run or after.
TEST_F(WindowTest, Edit5sToolTipIsEmptyUntilACommandTakesTheView) {
  EXPECT_EQ(ToolTipText(*form_, "Edit5"), L"");
  for (const bool loopRanFirst : {true, false}) {
    SCOPED_TRACE(loopRanFirst ? "after the event loop ran" : "before the event loop ran");
    form_.reset();
    form_ = std::make_unique<TForm1>(*application_, CoordinateFile(file_), box_);
    form_->Show(SW_SHOWNORMAL);
    if (loopRanFirst) Pump();
    Type("Edit1", L"30");
    Type("Edit2", L"10");
    Type("Edit3", L"8");
    Click("Button1");
    EXPECT_EQ(ToolTipText(*form_, "Edit5").substr(0, 14), L"Alpha: 30° = 0");
  }
}

TEST_F(WindowTest, ThePlotAreaShowsTheRasterOnTheScreen) {
  Type("Edit1", L"30");
  Type("Edit2", L"10");
  Type("Edit3", L"8");
  Click("Button1");
  const HWND image = Control("Image1");
  UpdateWindow(image);
  const Raster& raster = *form_->Area().Picture();
  const HDC dc = GetDC(image);
  int differing = 0;
  for (int x = 0; x < raster.Width(); x += 3) {
    for (const int y : {0, 316, raster.Height() - 1}) {
      const COLORREF shown = GetPixel(dc, x, y);
      const std::uint32_t pixel = raster.Pixel(x, y);
      const COLORREF drawn = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      if (shown != drawn) ++differing;
    }
  }
  ReleaseDC(image, dc);
  EXPECT_EQ(differing, 0);
}

TEST_F(WindowTest, AnErrorGoesToTheBoxUnderTheApplicationTitleAndLeavesTheDrawing) {
  struct Case {
    std::wstring_view alpha;
    bool fileThere;
    std::wstring_view text;
  };
  for (const Case& c :
       {Case{L"", true, L"'' is not a valid floating point value."}, Case{L"30", false, L"File not found."}}) {
    Build();
    if (!c.fileThere) std::filesystem::remove(file_);
    Type("Edit1", c.alpha);
    Type("Edit2", L"10");
    Type("Edit3", L"8");
    Click("Button1");
    ASSERT_EQ(box_.shown.size(), 1U);
    EXPECT_EQ(box_.shown[0].first, application_->Title());
    EXPECT_EQ(box_.shown[0].second, c.text);
    ASSERT_NE(form_->Area().Picture(), nullptr);
    EXPECT_TRUE(SamePixels(*form_->Area().Picture(), *DrawnByCore(Utf8FromWide(c.alpha), "10", "8", false)->Picture()));
    box_.shown.clear();
  }
}

TEST_F(WindowTest, TabWalksTheFocusOrderBothWaysAndEnterRunsNothing) {
  const std::vector<const form::Component*> order = form::FocusOrder();
  EXPECT_EQ(GetFocus(), Control(order.front()->Name));
  for (std::size_t i = 0; i < order.size(); ++i) {
    const HWND here = Control(order[i]->Name);
    const HWND next = Control(order[(i + 1) % order.size()]->Name);
    EXPECT_EQ(GetNextDlgTabItem(form_->Handle(), here, FALSE), next) << order[i]->Name;
    EXPECT_EQ(GetNextDlgTabItem(form_->Handle(), next, TRUE), here) << order[i]->Name;
  }
  SetFocus(Control("Edit1"));
  EXPECT_TRUE(Key(VK_TAB));
  EXPECT_EQ(GetFocus(), Control("Edit2"));

  Type("Edit1", L"30");
  Type("Edit2", L"10");
  Type("Edit3", L"8");
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) Key(key);
  Pump();
  EXPECT_EQ(form_->Area().Picture(), nullptr);
  EXPECT_TRUE(IsWindow(form_->Handle()));
}

TEST_F(WindowTest, ASmallClientAreaBringsScrollBarsThatMoveEveryControlTogether) {
  SetWindowPos(form_->Handle(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  const LONG style = GetWindowLongW(form_->Handle(), GWL_STYLE);
  EXPECT_NE(style & WS_HSCROLL, 0);
  EXPECT_NE(style & WS_VSCROLL, 0);
  RECT client{};
  GetClientRect(form_->Handle(), &client);
  EXPECT_EQ(form_->ClientWidth(), client.right);
  EXPECT_LT(form_->ClientWidth(), 400);

  // The scrolled range covers at least the content the description gives.
  const int textHeight = form_->Font().TextHeight();
  for (const auto& [bar, length] :
       {std::pair{SB_HORZ, form::ContentSize().Width}, std::pair{SB_VERT, form::ContentSize().Height}}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    ASSERT_TRUE(GetScrollInfo(form_->Handle(), bar, &info));
    EXPECT_GE(info.nMax + 1, form::ScaledToTextHeight(length, textHeight));
  }

  const RECT image1 = ScreenPlace(Control("Image1"));
  const RECT button1 = ScreenPlace(Control("Button1"));
  SendMessageW(form_->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  SendMessageW(form_->Handle(), WM_HSCROLL, SB_PAGEDOWN, 0);
  const RECT image1Scrolled = ScreenPlace(Control("Image1"));
  const RECT button1Scrolled = ScreenPlace(Control("Button1"));
  EXPECT_LT(image1Scrolled.top, image1.top);
  EXPECT_LT(image1Scrolled.left, image1.left);
  EXPECT_EQ(button1Scrolled.top - button1.top, image1Scrolled.top - image1.top);
  EXPECT_EQ(button1Scrolled.left - button1.left, image1Scrolled.left - image1.left);
  EXPECT_EQ(image1Scrolled.right - image1Scrolled.left, image1.right - image1.left);

  // Large again: the bars go and the content is back at the corner.
  SetWindowPos(form_->Handle(), nullptr, 0, 0, 1400, 1000, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(GetWindowLongW(form_->Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  EXPECT_EQ(ScreenPlace(Control("Image1")).top, image1.top);
}

// Scrolled to the end of both bars, the content's far edges are in view and
// no farther: the range of each bar counts the room the other bar takes. The
// client areas, before any bar takes its part, are smaller or larger than the
// content, and one just wider than it, where the vertical bar brings the
// horizontal one.
TEST_F(WindowTest, ScrolledToTheEndTheContentsFarEdgesAreJustInView) {
  const HWND content = GetParent(Control("Button1"));
  const RECT size = PlaceInParent(content);
  const int width = size.right - size.left;
  const int height = size.bottom - size.top;
  for (const SIZE client : {SIZE{500, 350}, SIZE{width + 100, height - 100}, SIZE{width - 100, height + 100},
                            SIZE{width + 5, height - 100}}) {
    SCOPED_TRACE(std::to_string(client.cx) + "x" + std::to_string(client.cy));
    RECT frame{0, 0, client.cx, client.cy};
    const auto style = static_cast<DWORD>(GetWindowLongW(form_->Handle(), GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL));
    AdjustWindowRectEx(&frame, style, TRUE, 0);
    SetWindowPos(form_->Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(form_->Handle(), WM_HSCROLL, SB_RIGHT, 0);
    SendMessageW(form_->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    const RECT shown = PlaceInParent(content);
    EXPECT_EQ(shown.right, std::min(form_->ClientWidth(), width));
    EXPECT_EQ(shown.bottom, std::min(form_->ClientHeight(), height));
    EXPECT_LE(PlaceInParent(Control("BitBtn1")).bottom + shown.top, form_->ClientHeight());
  }
}

TEST_F(WindowTest, CaptionIsTheDescriptionsAndTheOwnerHoldsTheApplicationTitle) {
  EXPECT_EQ(Text(form_->Handle()), Wide(form::kCaption));
  EXPECT_EQ(GetWindow(form_->Handle(), GW_OWNER), application_->Handle());
  EXPECT_EQ(application_->Title(), ApplicationTitle(ProgramPath()));
  EXPECT_EQ(application_->Title(), L"win_window_tests");  // the first character keeps its case
  const LONG style = GetWindowLongW(form_->Handle(), GWL_STYLE);
  for (const LONG part : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CAPTION}) {
    EXPECT_EQ(style & part, part);
  }
}

// The window stands at its place where its monitor's work area holds it (on
// the tests' screen of 1280 x 1024), else within that area (on 1024 x 768,
// run by hand); a window larger than the area is shrunk, its content
// scrolling.
TEST_F(WindowTest, TheWindowOpensAtItsPlaceOrWithinTheWorkAreaOfItsMonitor) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  const RECT designed = ToRect(form::kWindowPlace);
  const RECT window = ScreenPlace(form_->Handle());
  if (designed.left >= work.left && designed.top >= work.top && designed.right <= work.right &&
      designed.bottom <= work.bottom) {
    EXPECT_TRUE(EqualRect(&window, &designed));
  } else {
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    EXPECT_EQ(window.right - window.left, std::min(form::kWindowPlace.Width, static_cast<int>(work.right - work.left)));
    EXPECT_EQ(window.bottom - window.top,
              std::min(form::kWindowPlace.Height, static_cast<int>(work.bottom - work.top)));
  }
}

TEST_F(WindowTest, TheTaskBarEntryShowsTheProgramFilesOwnIconAndTheWindowTheCrystal) {
  const auto icon = [](HWND window) { return reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)); };
  const auto resource = [](int id) { return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)); };
  EXPECT_EQ(icon(application_->Handle()), resource(1));  // the first icon, which the file shows
  EXPECT_EQ(icon(form_->Handle()), resource(3));
  EXPECT_NE(resource(1), resource(3));
}

TEST_F(WindowTest, TheManualOpensOverTheWindowWithThePathOfTheFileAndEscClosesIt) {
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N5"), 0);
  Pump();
  const HWND manual = FindWindowW(L"CrystalManual", nullptr);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(Text(manual), Wide(form::kManualTitle));
  RECT client{};
  GetClientRect(manual, &client);
  EXPECT_EQ(client.right, form::kManualClientSize.Width);
  EXPECT_EQ(client.bottom, form::kManualClientSize.Height);
  RECT place{};
  RECT owner{};
  GetWindowRect(manual, &place);
  GetWindowRect(form_->Handle(), &owner);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  RECT within{};
  EXPECT_TRUE(IntersectRect(&within, &place, &monitor.rcWork) && EqualRect(&within, &place)) << "within the screen";
  EXPECT_TRUE(IntersectRect(&within, &place, &owner) && EqualRect(&within, &place)) << "over the main window";
  const HWND text = GetWindow(manual, GW_CHILD);
  EXPECT_NE(Text(text).find(file_.wstring()), std::wstring::npos);

  MSG escape{};
  escape.hwnd = text;
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  EXPECT_TRUE(form_->PreTranslate(escape));
  EXPECT_FALSE(IsWindow(manual));
  EXPECT_TRUE(IsWindow(form_->Handle()));
}

// The bar's menus and their items as the form's table lists them, an item's
// key right-aligned after its caption: "Копировать изображение\tCtrl+C".
TEST_F(WindowTest, TheMenusShowTheTablesItemsWithTheirKeys) {
  const HMENU bar = GetMenu(form_->Handle());
  const auto text = [](HMENU menu, int position) {
    wchar_t buffer[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), buffer, 128, MF_BYPOSITION);
    return std::wstring(buffer);
  };
  const std::vector<const form::MenuItem*> menus = form::MenuItemsUnder(form::kMenuName);
  ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(menus.size()));
  for (std::size_t m = 0; m < menus.size(); ++m) {
    EXPECT_EQ(text(bar, static_cast<int>(m)), Wide(menus[m]->Caption));
    const HMENU list = GetSubMenu(bar, static_cast<int>(m));
    const std::vector<const form::MenuItem*> items = form::MenuItemsUnder(menus[m]->Name);
    ASSERT_EQ(GetMenuItemCount(list), static_cast<int>(items.size())) << Utf8FromWide(text(bar, static_cast<int>(m)));
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::wstring key = items[i]->Shortcut.empty() ? L"" : L"\t" + Wide(items[i]->Shortcut);
      EXPECT_EQ(text(list, static_cast<int>(i)), Wide(items[i]->Caption) + key);
      EXPECT_EQ(GetMenuItemID(list, static_cast<int>(i)), static_cast<UINT>(TForm1::MenuItemId(items[i]->Name)));
    }
  }
  EXPECT_EQ(text(GetSubMenu(bar, 0), 0), L"Открыть…\tCtrl+O");
  EXPECT_EQ(text(GetSubMenu(bar, 0), 4), L"Копировать изображение\tCtrl+C");
}

// Ctrl+C outside a field: the clipboard holds the picture pixel for pixel, as
// a device-independent bitmap and as the PNG file's bytes.
TEST_F(WindowTest, CtrlCOnAButtonCopiesThePictureAsDibAndPng) {
  Draw();
  SetClipboardText(L"before");
  SetFocus(Control("Button2"));
  CtrlKey('C');

  EXPECT_TRUE(box_.shown.empty());
  const std::optional<Raster> pasted = DibPixels(ClipboardBytes(CF_DIB));
  ASSERT_TRUE(pasted.has_value());
  EXPECT_TRUE(SamePixels(*pasted, *form_->Area().Picture()));
  EXPECT_FALSE(AllWhite(*pasted));
  EXPECT_EQ(ClipboardBytes(RegisterClipboardFormatW(L"PNG")), EncodePng(*form_->Area().Picture()));
}

// A field keeps its own Ctrl+C: its selected text goes to the clipboard,
// the parameter fields' and the read-only test field's alike.
TEST_F(WindowTest, CtrlCInAFieldCopiesItsSelectedText) {
  Draw();
  for (const std::string_view field : {"Edit2", "Edit5"}) {
    SCOPED_TRACE(field);
    SetClipboardText(L"before");
    SetFocus(Control(field));
    SendMessageW(Control(field), EM_SETSEL, 0, 1);
    CtrlKey('C');
    EXPECT_EQ(ClipboardText(), Text(Control(field)).substr(0, 1));
    EXPECT_TRUE(ClipboardBytes(CF_DIB).empty());
  }
  EXPECT_TRUE(box_.shown.empty());
}

// A drag to the right over the plot area raises Alpha by half a degree a
// pixel from Alpha at the press: Edit1 shows it, in the user's notation, and
// the plot area the same pixels as typing it and clicking both buttons.
// Once the button is up, the mouse turns nothing.
TEST_F(WindowTest, ADragOverThePlotAreaTurnsTheViewAsTypingAndClickingWould) {
  Draw();
  Drag({300, 200}, {{320, 260}});
  EXPECT_EQ(Text(Control("Edit1")), L"40");
  Drag({300, 200}, {{250, 200}, {279, 150}});
  const std::string turned = "29" + Utf8(UserDecimalSymbol()) + "5";
  EXPECT_EQ(Text(Control("Edit1")), Wide(turned));
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), *DrawnByCore(turned, "1", "10", true)->Picture()));
  SendMessageW(Control("Image1"), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 200));
  EXPECT_EQ(Text(Control("Edit1")), Wide(turned));
  EXPECT_TRUE(box_.shown.empty());
}

// Ctrl+Right and Ctrl+Left turn by a degree, with Shift by fifteen, from any
// control but a text field, which keeps them for moving by words.
TEST_F(WindowTest, TheTurnKeysTurnTheViewOutsideTheTextFields) {
  Type("Edit1", L"355");
  Type("Edit2", L"1");
  Type("Edit3", L"10");
  SetFocus(Control("Edit1"));
  SendMessageW(Control("Edit1"), EM_SETSEL, 0, 0);
  CtrlKey(VK_RIGHT);
  EXPECT_EQ(Text(Control("Edit1")), L"355");
  EXPECT_EQ(form_->Area().Picture(), nullptr);

  SetFocus(Control("Button1"));
  CtrlKey(VK_RIGHT, true);
  EXPECT_EQ(Text(Control("Edit1")), L"10");
  CtrlKey(VK_LEFT);
  EXPECT_EQ(Text(Control("Edit1")), L"9");
  ASSERT_NE(form_->Area().Picture(), nullptr);
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), *DrawnByCore("9", "1", "10", false)->Picture()));
  EXPECT_TRUE(box_.shown.empty());
}

// A field the command cannot take: the drag's first step reports it once,
// the rest of the drag does nothing, and the next press turns again.
TEST_F(WindowTest, AnErrorShowsOnceAndStopsTheDrag) {
  Type("Edit1", L"30");
  Type("Edit2", L"1 m");
  Type("Edit3", L"10");
  Drag({100, 100}, {{102, 100}, {110, 100}, {150, 100}});
  EXPECT_EQ(Text(Control("Edit1")), L"31");
  ASSERT_EQ(box_.shown.size(), 1U);
  EXPECT_EQ(box_.shown[0].second, L"'1 m' is not a valid floating point value.");
  Drag({100, 100}, {{102, 100}, {110, 100}});
  EXPECT_EQ(Text(Control("Edit1")), L"32");
  EXPECT_EQ(box_.shown.size(), 2U);
}

// «Вращение» turns the view two degrees a tick of the window's clock from
// Alpha at its start, drawing as a click would; a key pressed in a field or
// a click on a button, as the event loop hands them over, stops it where it
// is and does nothing else: the key types nothing, the button runs nothing.
TEST_F(WindowTest, TheAnimationTurnsUntilAKeyOrAClickStopsIt) {
  Type("Edit1", L"30");
  Type("Edit2", L"1");
  Type("Edit3", L"10");
  Click("Button1");
  struct Stop {
    const char* what;
    std::string_view control;
    UINT message;
    WPARAM wParam;
  };
  for (const Stop& stop : {Stop{"a key", "Edit1", WM_KEYDOWN, 'A'}, Stop{"a click", "Button2", WM_LBUTTONDOWN, 0}}) {
    SCOPED_TRACE(stop.what);
    const std::wstring before = Text(Control("Edit1"));
    SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N12"), 0);
    for (int wait = 0; wait < 100 && Text(Control("Edit1")) == before; ++wait) {
      Sleep(form::kAnimationTickMilliseconds);
      Pump();
    }
    ASSERT_NE(Text(Control("Edit1")), before);
    SetFocus(Control(stop.control));
    MSG message{};
    message.hwnd = Control(stop.control);
    message.message = stop.message;
    message.wParam = stop.wParam;
    message.lParam = 1;
    EXPECT_TRUE(form_->PreTranslate(message));
    const std::wstring stoppedAt = Text(Control("Edit1"));
    Sleep(4 * form::kAnimationTickMilliseconds);
    Pump();
    EXPECT_EQ(Text(Control("Edit1")), stoppedAt);
    EXPECT_TRUE(
        SamePixels(*form_->Area().Picture(), *DrawnByCore(Utf8FromWide(stoppedAt), "1", "10", false)->Picture()));
  }
  EXPECT_TRUE(box_.shown.empty());
}

// «Сохранить вращение…»: the turn's options dialog offers the steps, and the
// step chosen there makes the GIF's frames, each shown for its share of six
// seconds; the window's drawing stays as it was.
TEST_F(WindowTest, TheTurnIsSavedWithTheStepChosenInItsOptions) {
  static std::wstring name;
  name = (folder_.Path() / L"вращение").wstring();
  DrawTheCell();
  const Raster before = *form_->Area().Picture();
  const DialogAnswerer answerer([](HWND active) {
    if (IsSaveOptionsDialog(active)) {
      const HWND steps = GetDlgItem(active, SaveOptionControlId("StepList"));
      if (SendMessageW(steps, CB_GETCOUNT, 0, 0) != static_cast<LRESULT>(std::size(form::kTurnSteps))) return;
      SendMessageW(steps, CB_SETCURSEL, std::size(form::kTurnSteps) - 1, 0);  // 45°: 8 frames
      PostMessageW(active, WM_COMMAND, IDOK, 0);
    } else {
      for (const int box : {cmb13, edt1}) SetDlgItemTextW(active, box, name.c_str());
      PostMessageW(active, WM_COMMAND, IDOK, 0);
    }
  });
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N10"), 0);
  EXPECT_TRUE(box_.shown.empty());
  const auto decoded = test::DecodeGif(FileBytes(name + L".gif"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->frames.size(), 8U);
  EXPECT_EQ(decoded->delays, std::vector<int>(8, 75));
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), before));
  EXPECT_EQ(Text(Control("Edit1")), L"30");
}

// Before any drawing the copy says so, as the save does, and leaves the clipboard.
TEST_F(WindowTest, CopyBeforeAnyDrawingSaysSoAndLeavesTheClipboard) {
  static std::vector<std::pair<std::wstring, std::wstring>> notices;
  notices.clear();
  SetClipboardText(L"before");
  const DialogAnswerer answerer([](HWND active) {
    notices.emplace_back(Text(active), Text(GetDlgItem(active, 0xFFFF)));
    PostMessageW(active, WM_COMMAND, IDOK, 0);
  });
  SetFocus(Control("Button1"));
  CtrlKey('C');

  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, Wide(form::kCopyTitle));
  EXPECT_EQ(notices[0].second, Wide(form::NothingDrawnYet(form::kCopyVerb)));
  EXPECT_EQ(ClipboardText(), L"before");
  EXPECT_TRUE(box_.shown.empty());
}

// Another program holds the clipboard open: the copy ends in the error box.
TEST_F(WindowTest, AClipboardHeldElsewhereEndsTheCopyInTheErrorBox) {
  Draw();
  const HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([opened, done] {
    OpenClipboard(nullptr);
    SetEvent(opened);
    WaitForSingleObject(done, INFINITE);
    CloseClipboard();
  });
  WaitForSingleObject(opened, INFINITE);
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N8"), 0);
  SetEvent(done);
  holder.join();
  CloseHandle(opened);
  CloseHandle(done);

  ASSERT_EQ(box_.shown.size(), 1u);
  EXPECT_EQ(box_.shown[0].first, application_->Title());
  EXPECT_EQ(box_.shown[0].second, Wide(form::kCopyFailed));
}

// A window smaller than its content: a notch of the wheel over any control
// scrolls the lines the user set; Shift turns it sideways, as the
// horizontal wheel scrolls; half notches add up.
TEST_F(WindowTest, TheWheelScrollsTheContentOfASmallWindow) {
  SetWindowPos(form_->Handle(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  const int notch = static_cast<int>(lines) * 8;
  const auto position = [this](int bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(form_->Handle(), bar, &info);
    return info.nPos;
  };
  // As the event loop hands the turn over, addressed to the control.
  const auto turn = [this](HWND over, UINT message, int delta, WORD keys = 0) {
    MSG turned{};
    turned.hwnd = over;
    turned.message = message;
    turned.wParam = MAKEWPARAM(keys, static_cast<WORD>(delta));
    if (!form_->PreTranslate(turned)) DispatchMessageW(&turned);
  };
  for (const std::string_view over : {"Button1", "Edit1", "Image1"}) {
    SCOPED_TRACE(over);
    SendMessageW(form_->Handle(), WM_VSCROLL, SB_TOP, 0);
    SendMessageW(form_->Handle(), WM_HSCROLL, SB_TOP, 0);
    turn(Control(over), WM_MOUSEWHEEL, -WHEEL_DELTA);
    EXPECT_EQ(position(SB_VERT), notch);
    EXPECT_EQ(position(SB_HORZ), 0);
    turn(Control(over), WM_MOUSEWHEEL, -WHEEL_DELTA, MK_SHIFT);
    EXPECT_EQ(position(SB_VERT), notch);
    EXPECT_EQ(position(SB_HORZ), notch);
    turn(Control(over), WM_MOUSEHWHEEL, WHEEL_DELTA);
    EXPECT_EQ(position(SB_HORZ), 2 * notch);
    turn(Control(over), WM_MOUSEWHEEL, WHEEL_DELTA / 2);
    EXPECT_EQ(position(SB_VERT), notch);
    turn(Control(over), WM_MOUSEWHEEL, WHEEL_DELTA / 2);
    EXPECT_EQ(position(SB_VERT), 0);
  }
  const RECT image1 = ScreenPlace(Control("Image1"));
  turn(form_->Handle(), WM_MOUSEWHEEL, -WHEEL_DELTA);
  EXPECT_EQ(ScreenPlace(Control("Image1")).top, image1.top - notch);  // the content moved with the bar
}

// The manual is rich text in the system's rich-text control: read-only,
// with its headings and table, and no caret even with the focus in it.
TEST_F(WindowTest, TheManualIsReadOnlyRichTextWithoutACaret) {
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N5"), 0);
  Pump();
  const HWND manual = FindWindowW(L"CrystalManual", nullptr);
  ASSERT_NE(manual, nullptr);
  const HWND text = GetWindow(manual, GW_CHILD);
  EXPECT_EQ(lstrcmpiW(ClassName(text).c_str(), MSFTEDIT_CLASS), 0) << Utf8FromWide(ClassName(text));
  EXPECT_NE(GetWindowLongW(text, GWL_STYLE) & ES_READONLY, 0);
  const std::wstring shown = Text(text);
  for (const wchar_t* part :
       {L"Руководство", L"Параметры", L"Сообщения об ошибках", L"Invalid numeric input", L"Копировать изображение"}) {
    EXPECT_NE(shown.find(part), std::wstring::npos) << Utf8FromWide(part);
  }
  for (const wchar_t* markup : {L"**", L"\\par", L"\\cell", L"\\u10", L"{\\"}) {
    EXPECT_EQ(shown.find(markup), std::wstring::npos) << Utf8FromWide(markup);
  }

  SetForegroundWindow(manual);
  SetFocus(text);
  SendMessageW(text, WM_KEYDOWN, VK_NEXT, 0);  // a page down moves the selection
  Pump();
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  ASSERT_TRUE(GetGUIThreadInfo(GetCurrentThreadId(), &thread));
  EXPECT_EQ(thread.hwndFocus, text);
  EXPECT_EQ(thread.hwndCaret, nullptr);
}

// The door on BitBtn1 is the window's to give back: once the window object
// has gone, its handle no longer stands for anything.
TEST_F(WindowTest, ThePicturesTheWindowMadeGoWithIt) {
  const auto door = reinterpret_cast<HICON>(SendMessageW(Control("BitBtn1"), BM_GETIMAGE, IMAGE_ICON, 0));
  ICONINFO icon{};
  ASSERT_TRUE(GetIconInfo(door, &icon));
  DeleteObject(icon.hbmColor);
  DeleteObject(icon.hbmMask);

  form_.reset();
  EXPECT_FALSE(GetIconInfo(door, &icon));
}

// A file that the ANSI code page cannot name: Cyrillic under an English
// locale (code page 1252), as the tests run.
const wchar_t kCyrillicName[] = L"координаты.txt";

bool AnsiCodePageHolds(std::wstring_view name) {
  BOOL lost = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.data(), static_cast<int>(name.size()), nullptr, 0, nullptr,
                      &lost);
  return lost == FALSE;
}

// A drop of `files` on a window, as the shell hands it over: the list in
// movable memory, which the window gives back.
HDROP DropOf(const std::vector<std::wstring>& files) {
  std::wstring list;
  for (const std::wstring& file : files) list += file + L'\0';
  list += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::copy(list.begin(), list.end(), reinterpret_cast<wchar_t*>(drop + 1));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

class ChosenFileTest : public WindowTest {
 protected:
  // A cell unlike the sample, under a name only the wide calls open.
  void SetUp() override {
    WindowTest::SetUp();
    cell_ = folder_.Write(kCyrillicName, "40 -60 20\n-80 30 0\n");
  }

  // What the core draws from `file` for the view typed by DrawView.
  [[nodiscard]] std::unique_ptr<PlotArea> CoreDrawing(const std::filesystem::path& file) const {
    auto area = std::make_unique<PlotArea>(form_->Area().Width(), form_->Area().Height());
    Plotter plotter(*area, CoordinateFile::Chosen(file));
    plotter.AxesAndCrystal({form_->ClientWidth(), form_->ClientHeight(), {"30", "10", "8", UserDecimalSymbol()}});
    return area;
  }

  void DrawView() {
    Type("Edit1", L"30");
    Type("Edit2", L"10");
    Type("Edit3", L"8");
    Click("Button1");
  }

  std::filesystem::path cell_;
};

// Without a chosen file the notice keeps its caption; its tool tip gives the path.
TEST_F(ChosenFileTest, TheProgramsFileKeepsTheNoticesCaption) {
  EXPECT_EQ(Text(Control("StaticText1")), Wide(form::Find("StaticText1").Caption));
  EXPECT_EQ(ToolTipText(*form_, "StaticText1"), L"Файл координат: " + file_.wstring());
}

// A chosen file opens by its wide name whatever the ANSI code page, is drawn
// and named; the notice stays within the layout's width.
TEST_F(ChosenFileTest, AChosenFileOfAnyNameIsReadAndNamed) {
  EXPECT_FALSE(AnsiCodePageHolds(kCyrillicName)) << "run under an English locale, such as LC_ALL=C.UTF-8";
  form_->UseFile(CoordinateFile::Chosen(cell_));
  EXPECT_EQ(Text(Control("StaticText1")), std::wstring(L"Файл координат: ") + kCyrillicName);
  EXPECT_EQ(ToolTipText(*form_, "StaticText1"), L"Файл координат: " + cell_.wstring());
  DrawView();
  EXPECT_TRUE(box_.shown.empty());
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), *CoreDrawing(cell_)->Picture()));

  const std::wstring longName = std::wstring(120, L'я') + L".txt";
  form_->UseFile(CoordinateFile::Chosen(folder_.Path() / longName));
  const form::Rect layout = form::ScaledToTextHeight(form::Find("StaticText1").Place, form_->Font().TextHeight());
  const RECT notice = PlaceInParent(Control("StaticText1"));
  EXPECT_EQ(notice.right - notice.left, layout.Width);
  EXPECT_EQ(ToolTipText(*form_, "StaticText1"), L"Файл координат: " + (folder_.Path() / longName).wstring());
  // A missing chosen file is reported as the program's own would be.
  Click("Button1");
  ASSERT_EQ(box_.shown.size(), 1U);
  EXPECT_EQ(box_.shown[0].second, L"File not found.");
}

// The first of the files dropped is read by the next command; the drawing
// stays until then.
TEST_F(ChosenFileTest, AFileDroppedOnTheWindowIsReadFromThen) {
  DrawView();
  const Raster before = *form_->Area().Picture();
  PostMessageW(form_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({cell_.wstring(), file_.wstring()})), 0);
  Pump();
  EXPECT_EQ(Text(Control("StaticText1")), std::wstring(L"Файл координат: ") + kCyrillicName);
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), before));
  Click("Button1");
  EXPECT_TRUE(box_.shown.empty());
  EXPECT_TRUE(SamePixels(*form_->Area().Picture(), *CoreDrawing(cell_)->Picture()));
  EXPECT_NE(GetWindowLongW(form_->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

// Rock salt, as a CIF gives it.
constexpr std::string_view kRockSaltCif = R"(data_rock_salt
_chemical_name_common 'Rock salt'
_cell_length_a 5.64
_cell_length_b 5.64
_cell_length_c 5.64
_cell_angle_alpha 90
_cell_angle_beta 90
_cell_angle_gamma 90
_symmetry_space_group_name_H-M 'F m -3 m'
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
Na1 Na 0 0 0
Cl1 Cl 0.5 0.5 0.5
)";

// The system's open dialog, reached by Ctrl+O, also from a field, lists the
// kinds of file and takes a name typed into it; a CIF chosen there is named
// in the notice, its scale proposed in Edit2, and drawn. A cancel changes
// nothing.
TEST_F(ChosenFileTest, CtrlOOpensACifTypedIntoTheSystemsDialog) {
  struct Seen {
    std::wstring title;
    std::vector<std::wstring> kinds;
    std::wstring file;  // empty: cancel
  };
  static Seen seen;
  seen = {};
  const std::filesystem::path cif = folder_.Write(L"соль.cif", kRockSaltCif);
  const DialogAnswerer answerer([](HWND active) {
    seen.title = Text(active);
    const HWND kinds = GetDlgItem(active, cmb1);
    for (int line = 0; line < SendMessageW(kinds, CB_GETCOUNT, 0, 0); ++line) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(kinds, CB_GETLBTEXTLEN, line, 0)) + 1, L'\0');
      text.resize(
          static_cast<std::size_t>(SendMessageW(kinds, CB_GETLBTEXT, line, reinterpret_cast<LPARAM>(text.data()))));
      seen.kinds.push_back(text);
    }
    if (seen.file.empty()) {
      PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    HWND name = GetDlgItem(active, cmb13);
    if (name == nullptr) name = GetDlgItem(active, edt1);
    SetWindowTextW(name, seen.file.c_str());
    PostMessageW(active, WM_COMMAND, IDOK, 0);
  });
  SetFocus(Control("Edit1"));  // a field does not edit with Ctrl+O: it reaches the window
  CtrlKey('O');
  EXPECT_EQ(seen.title, L"Открыть");
  EXPECT_EQ(seen.kinds,
            (std::vector<std::wstring>{L"Файлы координат (*.txt)", L"Файлы CIF (*.cif)", L"Все файлы (*.*)"}));
  EXPECT_EQ(ToolTipText(*form_, "StaticText1"), L"Файл координат: " + file_.wstring());

  seen.file = cif.wstring();
  CtrlKey('O');
  EXPECT_TRUE(box_.shown.empty());
  EXPECT_EQ(ToolTipText(*form_, "StaticText1"), L"Файл структуры: " + cif.wstring());
  EXPECT_EQ(Text(Control("Edit2")), Wide(form::ProposedScaleText(5.64, UserDecimalSymbol())));
  Type("Edit1", L"30");
  Type("Edit3", L"8");
  Click("Button1");
  Click("Button2");
  EXPECT_TRUE(box_.shown.empty());
}

// A CIF dropped on the window is read at once: its structure is named.
TEST_F(ChosenFileTest, ACifDroppedOnTheWindowIsNamed) {
  const std::filesystem::path cif = folder_.Write(L"соль.cif", kRockSaltCif);
  PostMessageW(form_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({cif.wstring()})), 0);
  Pump();
  EXPECT_EQ(ToolTipText(*form_, "StaticText1"), L"Файл структуры: " + cif.wstring());
  EXPECT_TRUE(Text(Control("StaticText1")).starts_with(L"Rock salt")) << Utf8FromWide(Text(Control("StaticText1")));
}

// What a control shows of its client area, as painted so far: its pixels
// read back from the window's surface.
std::vector<std::uint32_t> ShownPixels(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = client.right;
  format.bmiHeader.biHeight = -client.bottom;  // top-down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC screen = GetDC(control);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(client.right) * client.bottom);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(control, screen);
  return pixels;
}

// The notice of a dropped file is painted whole, as a fresh paint shows it,
// whether its text came out narrower or wider than the one before: nothing
// of the old text shows through.
TEST_F(ChosenFileTest, TheNoticeOfADroppedFileIsPaintedWhole) {
  const HWND notice = Control("StaticText1");
  for (const std::wstring& name : {std::wstring(120, L'я') + L".txt", std::wstring(L"cell.txt"),
                                   std::wstring(L"cell (copy).txt"), std::wstring(120, L'я') + L".txt"}) {
    PostMessageW(form_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({(folder_.Path() / name).wstring()})),
                 0);
    Pump();
    const std::vector<std::uint32_t> shown = ShownPixels(notice);
    RedrawWindow(notice, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(shown == ShownPixels(notice)) << "after " << Utf8FromWide(name);
  }
}

// True when `upper` comes before `lower` in the order of the windows on the screen.
bool Above(HWND upper, HWND lower) {
  for (HWND window = GetWindow(upper, GW_HWNDNEXT); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == lower) return true;
  }
  return false;
}

// The error box comes back to the front when a window of the program is
// clicked while it is open: a window manager raises the window clicked,
// disabled as it is, above the box. The click is made once the box runs its
// own message loop; it then closes the box.
TEST_F(WindowTest, TheErrorBoxComesBackToTheFrontWhenAWindowBehindItIsClicked) {
  struct Seen {
    HWND main, box, boxOwner;
    bool mainRaised, boxInFront;
  };
  static Seen seen;
  seen = {form_->Handle(), nullptr, nullptr, false, false};
  SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    seen.box = GetActiveWindow();
    seen.boxOwner = GetWindow(seen.box, GW_OWNER);
    SetWindowPos(seen.main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    seen.mainRaised = Above(seen.main, seen.box);
    SendMessageW(seen.main, WM_SETCURSOR, reinterpret_cast<WPARAM>(seen.main), MAKELPARAM(HTERROR, WM_LBUTTONDOWN));
    seen.boxInFront = Above(seen.box, seen.main);
    PostMessageW(seen.box, WM_COMMAND, IDOK, 0);
  });
  SystemErrorBox(*application_).Show(L"Title", L"Text.");
  EXPECT_EQ(seen.boxOwner, application_->Handle());
  EXPECT_TRUE(seen.mainRaised);
  EXPECT_TRUE(seen.boxInFront);
  EXPECT_TRUE(IsWindowEnabled(seen.main));
}

// The name typed into the save dialog is the file written, whatever its
// letters and however deep its folder. (A name longer than MAX_PATH cannot be
// typed here: the dialog under Wine gets stuck on one.) A box that comes up
// over the dialog instead is closed and its text kept.
TEST_F(WindowTest, TheNameTypedIntoTheSaveDialogIsTheFileWritten) {
  struct Seen {
    std::wstring name;
    HWND dialog;
    std::vector<std::wstring> boxes;
  };
  static Seen seen;
  const std::filesystem::path folder = folder_.Path() / std::wstring(60, L'д') / std::wstring(60, L'd');
  std::filesystem::create_directories(folder);
  seen = {(folder / L"Кристалл, ячейка.png").wstring(), nullptr, {}};
  DrawTheCell();

  const DialogAnswerer answerer([](HWND active) {
    if (IsSaveOptionsDialog(active)) {
      PostMessageW(active, WM_COMMAND, IDOK, 0);  // the options as they are
    } else if (seen.dialog == nullptr) {
      seen.dialog = active;
      for (const int box : {cmb13, edt1}) SetDlgItemTextW(active, box, seen.name.c_str());
      PostMessageW(active, WM_COMMAND, IDOK, 0);
    } else if (active != seen.dialog) {
      seen.boxes.push_back(Text(GetDlgItem(active, 0xFFFF)));
      PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
    } else {
      PostMessageW(active, WM_COMMAND, IDCANCEL, 0);  // still open: the name was not taken
    }
  });
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N2"), 0);
  EXPECT_NE(seen.dialog, nullptr);
  EXPECT_TRUE(seen.boxes.empty()) << Utf8FromWide(seen.boxes.front());
  EXPECT_TRUE(std::filesystem::exists(seen.name));
  EXPECT_TRUE(box_.shown.empty());
}

// The save options dialog: over the main window, in its font, the zoom
// lines giving the picture's size. Tab walks it in the layout's order, the
// mnemonics reach the zoom list and the check box, Enter saves: the file is
// three times as large, with a clear ground. The next save offers the same.
TEST_F(WindowTest, TheSaveOptionsChosenByKeyboardMakeThePictureAndHold) {
  struct Seen {
    std::wstring file;
    bool drive = true;  // else the dialog's state is only read, and Enter pressed
    HWND owner = nullptr;
    bool ownerEnabled = true;
    HFONT font = nullptr;
    std::vector<std::wstring> zoomLines;
    std::vector<int> focusOrder;
    LRESULT shownLine = -1;
    bool shownTransparent = false;
  };
  static Seen seen;
  seen = {};
  DrawTheCell();

  const DialogAnswerer answerer([](HWND active) {
    if (!IsSaveOptionsDialog(active)) {
      for (const int box : {cmb13, edt1}) SetDlgItemTextW(active, box, seen.file.c_str());
      PostMessageW(active, WM_COMMAND, IDOK, 0);
      return;
    }
    const HWND list = GetDlgItem(active, SaveOptionControlId("ZoomList"));
    if (!seen.drive) {
      seen.shownLine = SendMessageW(list, CB_GETCURSEL, 0, 0);
      seen.shownTransparent = IsDlgButtonChecked(active, SaveOptionControlId("Transparent")) == BST_CHECKED;
      PressInDialog(active, VK_RETURN);
      return;
    }
    seen.owner = GetWindow(active, GW_OWNER);
    seen.ownerEnabled = IsWindowEnabled(seen.owner) != FALSE;
    seen.font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    for (int line = 0; line < SendMessageW(list, CB_GETCOUNT, 0, 0); ++line) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, line, 0)) + 1, L'\0');
      text.resize(
          static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXT, line, reinterpret_cast<LPARAM>(text.data()))));
      seen.zoomLines.push_back(text);
    }
    for (int i = 0; i < 5; ++i, PressInDialog(active, VK_TAB)) seen.focusOrder.push_back(GetDlgCtrlID(GetFocus()));
    PressInDialog(active, VK_TAB);  // away from the list, which its mnemonic brings back
    // The capital letters: Wine matches a mnemonic regardless of case only
    // for Latin letters, Windows for any.
    PressInDialog(active, L'М', true);
    PressInDialog(active, VK_DOWN);
    PressInDialog(active, VK_DOWN);
    PressInDialog(active, L'П', true);
    PressInDialog(active, VK_RETURN);
  });
  seen.file = (folder_.Path() / L"ячейка.png").wstring();
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N2"), 0);
  seen.drive = false;
  seen.file = (folder_.Path() / L"again.png").wstring();
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N2"), 0);

  EXPECT_TRUE(box_.shown.empty());
  EXPECT_EQ(seen.owner, form_->Handle());
  EXPECT_FALSE(seen.ownerEnabled) << "modal";
  EXPECT_EQ(seen.font, form_->Font().Handle());
  const int width = form_->Area().Width();
  const int height = form_->Area().Height();
  ASSERT_EQ(seen.zoomLines.size(), 8U);
  EXPECT_EQ(seen.zoomLines[2], Wide(form::ZoomChoiceText(3, {width, height})));
  EXPECT_EQ(seen.focusOrder, (std::vector<int>{SaveOptionControlId("ZoomList"), SaveOptionControlId("Transparent"),
                                               IDOK, IDCANCEL, SaveOptionControlId("ZoomList")}));
  EXPECT_EQ(seen.shownLine, 2);
  EXPECT_TRUE(seen.shownTransparent);
  for (const wchar_t* name : {L"ячейка.png", L"again.png"}) {
    const std::optional<testing::PngHeader> header = testing::ReadPngHeader(FileBytes(folder_.Path() / name));
    ASSERT_TRUE(header) << Utf8FromWide(name);
    EXPECT_EQ(header->width, 3U * width);
    EXPECT_EQ(header->height, 3U * height);
    EXPECT_TRUE(header->transparency);
  }
}

// Esc leaves the dialog: no file dialog, no file, and the options before stay.
TEST_F(WindowTest, EscapeInTheSaveOptionsWritesNothing) {
  struct Seen {
    int optionsShown = 0;
    int fileDialogs = 0;
    LRESULT shownLine = -1;
  };
  static Seen seen;
  seen = {};
  DrawTheCell();
  const DialogAnswerer answerer([](HWND active) {
    if (IsSaveOptionsDialog(active)) {
      ++seen.optionsShown;
      seen.shownLine = SendDlgItemMessageW(active, SaveOptionControlId("ZoomList"), CB_GETCURSEL, 0, 0);
      PressInDialog(active, VK_DOWN);
      PressInDialog(active, VK_ESCAPE);
    } else {
      ++seen.fileDialogs;
      PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
    }
  });
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N2"), 0);
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N2"), 0);
  EXPECT_EQ(seen.optionsShown, 2);
  EXPECT_EQ(seen.shownLine, 0) << "zoom 1 still";
  EXPECT_EQ(seen.fileDialogs, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "the coordinate file only";
  EXPECT_TRUE(box_.shown.empty());
}

// A window object may go while its window is still on the screen: the
// window goes with it, its children and owned windows too, and no message
// reaches an object that has begun to die (one that did would raise an
// access violation, which tools/wine-run reports as a failure of the run).
TEST_F(WindowTest, EachWindowObjectDestroyedWhileItsWindowLivesTakesItsWindowAlong) {
  SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N5"), 0);
  const std::vector<HWND> withTheMain = {form_->Handle(), GetParent(Control("Button1")), Control("Image1"),
                                         Control("Image2"), FindWindowW(L"CrystalManual", nullptr)};
  form_.reset();
  for (const HWND window : withTheMain) EXPECT_FALSE(IsWindow(window));
  const HWND application = application_->Handle();
  application_.reset();
  EXPECT_FALSE(IsWindow(application));

  // The application window takes the main window it owns along.
  Build();
  const HWND owned = form_->Handle();
  application_.reset();
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_EQ(form_->Handle(), nullptr);

  auto manual = std::make_unique<ManualWindow>(nullptr, L"Manual", "{\\rtf1 text}");
  const HWND manualWindow = manual->Handle();
  ASSERT_TRUE(IsWindow(manualWindow));
  manual.reset();
  EXPECT_FALSE(IsWindow(manualWindow));
}

// crystal.exe in a process of its own, started as a user starts it; it is
// ended by force only when a test leaves it running.
class RunningProgram {
 public:
  // `arguments` follow the program's name on its command line.
  explicit RunningProgram(const std::wstring& arguments = L"") {
    // The program is built beside the tests: win/ next to tests/win/.
    const std::filesystem::path exe =
        std::filesystem::path(ProgramPath()).parent_path() / L".." / L".." / L"win" / L"crystal.exe";
    std::wstring commandLine = L"\"" + exe.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process_) == FALSE) {
      return;
    }
    WaitForInputIdle(process_.hProcess, kWait);
    EnumWindows(&RunningProgram::TakeMainWindow, reinterpret_cast<LPARAM>(this));
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  // Its main window, or null when it did not come up.
  [[nodiscard]] HWND Main() const { return main_; }
  [[nodiscard]] HWND Application() const { return GetWindow(main_, GW_OWNER); }
  // A control of the main window, found by its caption.
  [[nodiscard]] HWND Control(std::string_view name) const { return ControlShowing(Wide(form::Find(name).Caption)); }
  // The control of the main window that shows `text`; null when none does.
  [[nodiscard]] HWND ControlShowing(const std::wstring& text) const {
    std::pair<std::wstring, HWND> search{text, nullptr};
    EnumChildWindows(main_, &RunningProgram::TakeControl, reinterpret_cast<LPARAM>(&search));
    return search.second;
  }

  // The exit code once the program has ended by itself, or STILL_ACTIVE.
  [[nodiscard]] DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, kWait) == WAIT_OBJECT_0) GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  static constexpr DWORD kWait = 30000;  // ms; only a program that hangs takes that long

  static BOOL CALLBACK TakeMainWindow(HWND window, LPARAM self) {
    auto* program = reinterpret_cast<RunningProgram*>(self);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != program->process_.dwProcessId || ClassName(window) != L"TForm1") return TRUE;
    program->main_ = window;
    return FALSE;
  }
  static BOOL CALLBACK TakeControl(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<std::pair<std::wstring, HWND>*>(search);
    if (Text(window) != wanted->first) return TRUE;
    wanted->second = window;
    return FALSE;
  }

  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
};

// "crystal.exe FILE", as "Open with" and a drop on the program's icon start
// it, names that file; the notice of a start without one keeps its caption.
TEST(CommandLine, TheFileOnTheCommandLineIsNamed) {
  testing::TempFolder folder{"crystal-command-line"};
  const std::filesystem::path cell = folder.Write(kCyrillicName, "1 2 3\n");
  const RunningProgram program(L"\"" + cell.wstring() + L"\" second.txt");
  ASSERT_NE(program.Main(), nullptr);
  const HWND notice = program.ControlShowing(std::wstring(L"Файл координат: ") + kCyrillicName);
  EXPECT_NE(notice, nullptr);
  EXPECT_EQ(program.Control("StaticText1"), nullptr);
  PostMessageW(program.Main(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0U);
}

// Every way a user or the system closes the program ends it without a
// question and with exit code 0; tools/wine-run fails the run if any of
// them raised a system exception on the way.
TEST(Closing, EveryWayEndsTheProgramWithExitCodeZero) {
  constexpr LPARAM kAltDown = 1 << 29;  // the context bit of a key pressed with Alt
  constexpr DWORD kAnswerWait = 10000;  // ms
  struct Way {
    const char* name;
    std::function<void(const RunningProgram&)> close;
  };
  const Way ways[] = {
      {"the exit button", [](const RunningProgram& p) { PostMessageW(p.Control("BitBtn1"), BM_CLICK, 0, 0); }},
      {"the menu's exit",
       [](const RunningProgram& p) { PostMessageW(p.Main(), WM_COMMAND, TForm1::MenuItemId("N7"), 0); }},
      {"the close box", [](const RunningProgram& p) { PostMessageW(p.Main(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"WM_CLOSE", [](const RunningProgram& p) { PostMessageW(p.Main(), WM_CLOSE, 0, 0); }},
      {"Alt+F4", [](const RunningProgram& p) { PostMessageW(p.Main(), WM_SYSKEYDOWN, VK_F4, kAltDown | 1); }},
      {"the task-bar entry's Close", [](const RunningProgram& p) { PostMessageW(p.Application(), WM_CLOSE, 0, 0); }},
      {"log-off",
       [](const RunningProgram& p) {
         // As the system asks every top-level window, then tells them.
         for (const HWND window : {p.Application(), p.Main()}) {
           SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, kAnswerWait,
                               nullptr);
         }
         for (const HWND window : {p.Application(), p.Main()}) {
           SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, kAnswerWait, nullptr);
         }
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const RunningProgram program;
    ASSERT_NE(program.Main(), nullptr);
    way.close(program);
    EXPECT_EQ(program.ExitCode(), 0U);
  }
}

// An error in a window procedure stops at the procedure's edge, never
// passing through the system (which tools/wine-run would fail), and goes on
// from the call that led to it: from the window's making, when it made the
// window fail, else where the program takes it up, the first error only.
TEST(CallbackGuard, AnErrorInAWindowProcedureGoesOnFromTheProgramsSideOfTheSystem) {
  for (const UINT failing : {WM_NCCREATE, WM_CREATE}) {
    EXPECT_EQ(ThrownBy([failing] { FailingWindow window(failing); }),
              "message " + std::to_string(failing) + " failed, #0");
    EXPECT_EQ(FindWindowW(L"CrystalFailingWindow", nullptr), nullptr);
    EXPECT_EQ(ThrownBy(RethrowKeptError), "");
  }

  const FailingWindow window(WM_APP);
  EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 1, 0), 0);
  EXPECT_EQ(SendMessageW(window.Handle(), WM_APP, 2, 0), 0);
  EXPECT_EQ(ThrownBy(RethrowKeptError), "message 32768 failed, #1");
  EXPECT_EQ(ThrownBy(RethrowKeptError), "");
}

// A window procedure's error while a command runs (here, while the about
// box is open) is the command's: the error box reports it under the
// application title, and the program goes on.
TEST_F(WindowTest, AnErrorInAWindowProcedureDuringACommandGoesToTheErrorBox) {
  static FailingWindow* failing = nullptr;
  FailingWindow window(WM_APP);
  failing = &window;
  {
    const DialogAnswerer answerer([](HWND active) {
      SendMessageW(failing->Handle(), WM_APP, 7, 0);
      PostMessageW(active, WM_COMMAND, IDOK, 0);
    });
    SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N4"), 0);
  }
  ASSERT_EQ(box_.shown.size(), 1U);
  EXPECT_EQ(box_.shown[0].first, application_->Title());
  EXPECT_EQ(box_.shown[0].second, L"message 32768 failed, #7.");
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
  EXPECT_EQ(ThrownBy(RethrowKeptError), "");
}

// The save options dialog ends at its next message once an error waits, and
// the save goes no further: the error box reports the error, and no file
// dialog opens.
TEST_F(WindowTest, AnErrorWhileTheSaveOptionsAreOpenEndsThemAndTheSave) {
  struct Seen {
    FailingWindow* failing = nullptr;
    int optionsShown = 0;
    int otherDialogs = 0;
  };
  static Seen seen;
  FailingWindow window(WM_APP);
  seen = {&window};
  DrawTheCell();
  {
    const DialogAnswerer answerer([](HWND active) {
      if (!IsSaveOptionsDialog(active)) {
        ++seen.otherDialogs;
        PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      if (++seen.optionsShown > 1) {  // still open
        PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      SendMessageW(seen.failing->Handle(), WM_APP, 5, 0);
      SendMessageW(active, WM_NULL, 0, 0);
    });
    SendMessageW(form_->Handle(), WM_COMMAND, TForm1::MenuItemId("N2"), 0);
  }
  EXPECT_EQ(seen.optionsShown, 1);
  EXPECT_EQ(seen.otherDialogs, 0);
  ASSERT_EQ(box_.shown.size(), 1U);
  EXPECT_EQ(box_.shown[0].second, L"message 32768 failed, #5.");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "the coordinate file only";
}

// An error outside any command ends the program: the event loop stops, the
// windows go, then the start-up failure box reports the error, and the exit
// code is 1.
TEST(CallbackGuard, AnErrorOutsideAnyCommandEndsTheProgramWithTheStartupFailureBox) {
  struct Seen {
    HWND main = nullptr;
    bool mainThere = true;
    std::wstring title;
    std::wstring text;
  };
  static Seen seen;
  seen = {};
  testing::TempFolder folder{"crystal-callback-guard"};
  const std::filesystem::path file = folder.Write("solidstate.txt", SampleRecords(18));
  const FailingWindow failing(WM_APP);
  const DialogAnswerer answerer([](HWND active) {
    seen.mainThere = IsWindow(seen.main) != FALSE;
    seen.title = Text(active);
    seen.text = Text(GetDlgItem(active, 0xFFFF));
    PostMessageW(active, WM_COMMAND, IDOK, 0);
  });
  const int exitCode = RunApplication(
      [&](ApplicationWindow& application, ErrorBox& errorBox) {
        auto form = std::make_unique<TForm1>(application, CoordinateFile(file), errorBox);
        seen.main = form->Handle();
        PostMessageW(failing.Handle(), WM_APP, 3, 0);
        return form;
      },
      SW_SHOWNORMAL);
  EXPECT_EQ(exitCode, 1);
  EXPECT_FALSE(seen.mainThere);
  EXPECT_EQ(seen.title, Wide(session::kStartupFailureTitle));
  EXPECT_TRUE(seen.text.starts_with(L"Exception std::runtime_error in module win_window_tests.exe at "))
      << Utf8FromWide(seen.text);
  EXPECT_TRUE(seen.text.ends_with(L".\nmessage 32768 failed, #3.")) << Utf8FromWide(seen.text);
}

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstPointWithTheRestInLowerCase) {
  struct Case {
    std::wstring_view path, title;
  };
  for (const Case& c : {Case{L"C:\\Tools\\CRYSTAL.EXE", L"Crystal"}, Case{L"c:\\a.b\\prog.v2.exe", L"prog"},
                        Case{L"D:\\ПРОГРАММА.EXE", L"Программа"}, Case{L"NOEXTENSION", L"Noextension"},
                        Case{L"C:\\dir\\.hidden", L""}, Case{L"C:\\x\\Q", L"Q"}}) {
    EXPECT_EQ(ApplicationTitle(c.path), c.title) << Utf8FromWide(c.path);
  }
}

// The window as a screen reader reads it, through the system's accessibility
// (AccessibleObjectFromWindow).

// What a screen reader reads of an accessible object.
struct Read {
  std::wstring name;
  long role = 0;
  std::wstring description;
};

std::wstring Taken(BSTR text) {
  std::wstring taken = text != nullptr ? text : L"";
  SysFreeString(text);
  return taken;
}

Read ReadObject(IAccessible& object) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = CHILDID_SELF;
  Read read;
  BSTR text = nullptr;
  if (object.get_accName(child, &text) == S_OK) read.name = Taken(text);
  text = nullptr;
  if (object.get_accDescription(child, &text) == S_OK) read.description = Taken(text);
  VARIANT role{};
  if (object.get_accRole(child, &role) == S_OK && role.vt == VT_I4) read.role = role.lVal;
  return read;
}

struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};
using Object = std::unique_ptr<IAccessible, Released>;

// The object of a window's client area, which a screen reader reads as the window.
Object ObjectOf(HWND window) {
  IAccessible* object = nullptr;
  if (const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                        reinterpret_cast<void**>(&object));
      FAILED(result)) {
    ADD_FAILURE() << "AccessibleObjectFromWindow: " << std::hex << result;
    return nullptr;
  }
  return Object(object);
}

Read ReadWindow(HWND window) {
  const Object object = ObjectOf(window);
  return object ? ReadObject(*object) : Read{};
}

// The notices of a changed description that reach a screen reader.
std::vector<HWND> describedAnew;
void CALLBACK RecordDescriptionChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (object == OBJID_CLIENT && child == CHILDID_SELF) describedAnew.push_back(window);
}

// The system would name the three parameter fields "атомов", by the label
// made last before them, and the plot area not at all.
TEST_F(WindowTest, EveryControlIsReadWithItsNameAndRole) {
  const struct {
    std::string_view component;
    std::wstring_view name;
    long role;
  } cases[] = {
      {"Image1", L"Область графопостроителя", ROLE_SYSTEM_GRAPHIC},
      {"Label5", L"Тестовое поле (для контроля параметров)", ROLE_SYSTEM_STATICTEXT},
      {"GroupBox1", L"Задайте параметры системы координат", ROLE_SYSTEM_GROUPING},
      {"Label1", L"Alpha", ROLE_SYSTEM_STATICTEXT},
      {"Image2", L"Пояснение к параметрам: оси, угол Alpha и радиус атома", ROLE_SYSTEM_GRAPHIC},
      {"Label4", L"атомов", ROLE_SYSTEM_STATICTEXT},
      {"Edit1", L"Alpha", ROLE_SYSTEM_TEXT},
      {"Edit2", L"Масштаб", ROLE_SYSTEM_TEXT},
      {"Edit3", L"Размер атомов", ROLE_SYSTEM_TEXT},
      {"Button1", L"Дать координатные оси и кристалл", ROLE_SYSTEM_PUSHBUTTON},
      {"Edit5", L"Тестовое поле (для контроля параметров)", ROLE_SYSTEM_TEXT},
      {"BitBtn1", L"Выйти", ROLE_SYSTEM_PUSHBUTTON},
      {"StaticText1", L"Имя файла на диске С для загрузки координат: Solidstate.txt", ROLE_SYSTEM_STATICTEXT},
      {"Button2", L"Дать по Y", ROLE_SYSTEM_PUSHBUTTON},
      {"StaticText2", L"Область графопостроителя", ROLE_SYSTEM_STATICTEXT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.component));
    const Read read = ReadWindow(Control(c.component));
    EXPECT_EQ(read.name, c.name);
    EXPECT_EQ(read.role, c.role);
  }
  EXPECT_NE(ReadWindow(Control("Image2")).description.find(L"Размер атомов"), std::wstring::npos);
}

// The plot area says what it shows after each command and after an error,
// and a screen reader is told of each change.
TEST_F(WindowTest, ThePlotAreaDescribesTheDrawingAndTellsOfEachChange) {
  const HWND image = Control("Image1");
  EXPECT_EQ(ReadWindow(image).description, L"Пока ничего не нарисовано.");
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                                             &RecordDescriptionChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  const struct {
    const char* name;
    std::function<void()> act;
    std::wstring_view begins;
    std::wstring_view holds;
  } steps[] = {
      {"Button1",
       [this] {
         Type("Edit1", L"30");
         Type("Edit2", L"1");
         Type("Edit3", L"10");
         Click("Button1");
       },
       L"Серые координатные оси", L"Вид: Alpha 30°, масштаб 1, размер атомов 10 пикс."},
      {"Button2", [this] { Click("Button2"); }, L"Серые координатные оси",
       L"Синие копии атомов ячейки, сдвинутые вдоль X, Y и Z: 594."},
      {"an empty field",
       [this] {
         SetWindowTextW(Control("Edit2"), L"");
         Click("Button1");
       },
       L"Рисование остановлено ошибкой: «'' is not a valid floating point value.»", L"ничего нет"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    describedAnew.clear();
    step.act();
    Pump();
    const std::wstring description = ReadWindow(image).description;
    EXPECT_TRUE(description.starts_with(step.begins)) << Utf8FromWide(description);
    EXPECT_NE(description.find(step.holds), std::wstring::npos) << Utf8FromWide(description);
    EXPECT_EQ(describedAnew, std::vector<HWND>{image});
  }
  UnhookWinEvent(hook);
  EXPECT_EQ(box_.shown.size(), 1U);
}

// Read while the box is open, from its own loop: the box, then each of its
// controls, as a screen reader reads a dialog. A timer's procedure takes no
// state, so what it read waits in statics.
std::vector<Read> boxRead;
void CALLBACK ReadBoxAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = GetActiveWindow();
  if (ClassName(box) != L"#32770") return;
  KillTimer(nullptr, timer);
  boxRead.push_back(ReadWindow(box));
  for (HWND control = GetWindow(box, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    boxRead.push_back(ReadWindow(control));
  }
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The error box is the system's own: a screen reader reads its title, its
// text and its button.
TEST_F(WindowTest, TheErrorBoxIsReadWithItsTitleAndText) {
  boxRead.clear();
  SetTimer(nullptr, 0, 50, &ReadBoxAndClose);
  SystemErrorBox(*application_).Show(L"Crystal", L"File not found.");
  ASSERT_FALSE(boxRead.empty());
  EXPECT_EQ(boxRead.front().name, L"Crystal");
  const auto reads = [](std::wstring_view name) {
    return std::ranges::any_of(boxRead, [name](const Read& r) { return r.name == name; });
  };
  EXPECT_TRUE(reads(L"File not found."));
  EXPECT_TRUE(reads(L"OK"));
}

std::vector<std::pair<std::string_view, Read>> optionsRead;
void CALLBACK ReadOptionsAndCancel(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND dialog = GetActiveWindow();
  wchar_t title[64] = {};
  GetWindowTextW(dialog, title, 64);
  if (title != Wide(form::kSaveOptionsTitle)) return;
  KillTimer(nullptr, timer);
  for (const form::OptionControl& control : form::SaveOptionControls()) {
    optionsRead.emplace_back(control.Name, ReadWindow(GetDlgItem(dialog, SaveOptionControlId(control.Name))));
  }
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The system would name the zoom list by the zoom it shows.
TEST_F(WindowTest, TheSaveOptionsAreNamedByTheirCaptions) {
  optionsRead.clear();
  SetTimer(nullptr, 0, 50, &ReadOptionsAndCancel);
  EXPECT_FALSE(
      AskSaveOptions(form_->Handle(), {form_->Font().Handle(), form_->Font().TextHeight()}, {1, false}, {633, 575}));
  std::vector<std::tuple<std::string_view, std::wstring, long>> read;
  for (const auto& [control, r] : optionsRead) read.emplace_back(control, r.name, r.role);
  EXPECT_EQ(read, (std::vector<std::tuple<std::string_view, std::wstring, long>>{
                      {"ZoomLabel", L"Масштаб:", ROLE_SYSTEM_STATICTEXT},
                      {"ZoomList", L"Масштаб:", ROLE_SYSTEM_COMBOBOX},
                      {"Transparent", L"Прозрачный фон", ROLE_SYSTEM_CHECKBUTTON},
                      {"Save", L"Сохранить…", ROLE_SYSTEM_PUSHBUTTON},
                      {"Cancel", L"Отмена", ROLE_SYSTEM_PUSHBUTTON}}));
}

}  // namespace
}  // namespace crystal::win

// The main window TForm1 on Windows, built from the description of the form:
// the system's own controls in the window font, placed by the description
// scaled to the font's text height, on a content window that moves under the
// scroll bars. It does no work of its own: every button and menu item goes to
// the session (session.h), which drives the window through its primitives
// (window_port.h), each carried out with the system's controls and dialogs.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/coordinate_file.h"
#include "form/form.h"
#include "session/session.h"
#include "session/window_port.h"
#include "win/application.h"
#include "win/base_window.h"
#include "win/handles.h"
#include "win/image_control.h"
#include "win/menu_actions.h"

namespace crystal::win {

// "MS Sans Serif" at 11 pixels on a 96-dpi screen, scaled with the screen's
// density, and the height of its digit "0".
class WindowFont {
 public:
  WindowFont();
  [[nodiscard]] HFONT Handle() const noexcept { return font_.get(); }
  [[nodiscard]] int TextHeight() const noexcept { return textHeight_; }

 private:
  OwnedFont font_;
  int textHeight_ = 0;
};

class TForm1 final : public BaseWindow, public session::WindowPort {
 public:
  // The commands read `file`; errors that end them go to `errorBox` under
  // the title `application` holds, which owns the window.
  TForm1(ApplicationWindow& application, CoordinateFile file, ErrorBox& errorBox);
  ~TForm1() override;

  // A component by its name in the description (Edit1, Button1, GroupBox1, ...).
  [[nodiscard]] HWND Component(std::string_view name) const;
  // The id of a menu item (N2, ...) in the window's WM_COMMAND, where the
  // window builds its menu.
  [[nodiscard]] static int MenuItemId(std::string_view name);

  // The click handlers of the axes-and-crystal button and the
  // translated-copies button: the session runs the command, and reports an
  // error that ends it.
  void Button1Click(HWND Sender);
  void Button2Click(HWND Sender);

  // The visible client area: the window less its frame, menu bar and any
  // scroll bar.
  [[nodiscard]] int ClientWidth() const;
  [[nodiscard]] int ClientHeight() const;

  [[nodiscard]] const WindowFont& Font() const noexcept { return font_; }
  // What the commands drew, for the tests.
  [[nodiscard]] const PlotArea& Area() const noexcept { return session_.Area(); }

  // Shows the window as the program was asked to, the focus in the first
  // field. What its first picture does not show, the tool tips and the
  // controls' names for screen readers, it makes once that picture is painted,
  // before the focus is set and any input is read.
  void Show(int showCommand);

  // The commands read `file` from the next one on; StaticText1 names it.
  void UseFile(CoordinateFile file);
  // The file at `path` is read by what it holds: a CIF's structure, else
  // the coordinate file (session::Session::Open).
  void Open(const std::filesystem::path& path);
  // Opens `path` once the window has first been painted, so that an error
  // box has the window behind it: the file the command line names.
  void OpenWhenShown(std::filesystem::path path);

  // Takes the menu's shortcuts (but the keys a focused field edits with,
  // such as its own Ctrl+C),
  // the wheel over any control, the keys that move the focus and those of
  // the manual window, and while the animation runs every key and mouse
  // button, which stops it; true when the message has been handled.
  bool PreTranslate(MSG& message);

  // The window's primitives, which the session calls.
  [[nodiscard]] session::ViewFields Fields() const override;
  [[nodiscard]] form::Size ClientSize() const override;
  void WriteAlpha(const std::string& text) override;
  void WriteScale(const std::string& text) override;
  void ShowDrawing() override;
  void DescribeDrawing(const std::string& description) override;
  void ShowTakenView(const session::TakenViewTexts& texts) override;
  void ShowError(const session::ErrorReport& report) override;
  void Inform(std::string_view title, std::string_view text) override;
  void ShowFileNotice(const session::FileNotice& notice) override;
  [[nodiscard]] std::optional<std::filesystem::path> AskFileToOpen(const session::OpenQuestion& question) override;
  [[nodiscard]] std::optional<PictureOptions> AskSaveOptions(const PictureOptions& current,
                                                             form::Size picture) override;
  [[nodiscard]] std::optional<session::TurnSaveOptions> AskTurnSaveOptions(const session::TurnSaveOptions& current,
                                                                           form::Size picture) override;
  [[nodiscard]] std::optional<session::ChosenFile> AskFileName(const session::SaveQuestion& question) override;
  [[nodiscard]] std::unique_ptr<session::Printer> AskPrinter(const session::PrintQuestion& question) override;
  [[nodiscard]] bool PutOnClipboard(const Raster& picture) override;
  void ShowAbout(const session::HelpText& about) override;
  void ShowManual(const session::HelpText& manual) override;
  // The animation's clock: a timer of the window's; while it runs,
  // PreTranslate hands the first key or mouse button to the session.
  void StartTicks(int milliseconds) override;
  void StopTicks() override;
  void Close() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  class Content;

  void BuildControls();
  HWND CreateControl(const form::Component& component, HWND parent, const RECT& place, int id);
  void OrderTabStops() const;
  void BuildToolTip();
  void NameControlsForScreenReaders() const;
  [[nodiscard]] TTTOOLINFOW Tool(std::string_view control, wchar_t* text) const;
  void SetToolTip(std::string_view control, const std::string& text);
  void TakeDrop(HDROP drop);
  void AfterFirstPaint();
  void OnCommand(int id, int code, HWND sender);
  void Perform(form::Action action);
  void UpdateScrollBars();
  void Scroll(int bar, int request);
  void ScrollTo(int bar, int position);
  void Wheel(int bar, int delta);
  void MoveContent();
  [[nodiscard]] int ScrollPosition(int bar) const;

  ApplicationWindow* application_;
  ErrorBox* errorBox_;
  WindowFont font_;
  session::Session session_;
  Raster explanation_;
  std::unique_ptr<Content> content_;
  std::vector<std::unique_ptr<ImageControl>> images_;
  std::map<std::string_view, HWND> controls_;
  OwnedIcon door_;          // BitBtn1's picture, which the button shows but does not own
  HWND toolTip_ = nullptr;  // made by BuildToolTip
  HWND lastFocus_ = nullptr;
  std::unique_ptr<ManualWindow> manual_;
  OwnedAccelerators shortcuts_;  // the menu items' keys
  std::optional<std::filesystem::path> openWhenShown_;
  // The wheel's turn not yet scrolled, in WHEEL_DELTA units, across and down.
  int wheelAcross_ = 0;
  int wheelDown_ = 0;
};

}  // namespace crystal::win

// What the Windows window's primitives for the menu items use
// (window_port.h): the save dialog, the printer, the clipboard, the notices,
// the about box and the manual's window. ("Выход" is the window's own close,
// as the exit button's.)
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plotarea/raster.h"
#include "session/session.h"
#include "session/window_port.h"
#include "win/base_window.h"
#include "win/handles.h"
#include "win/save_options_dialog.h"

namespace crystal::win {

// The manual's rich text (RTF) in a window of its own, in the system's
// rich-text control, which is loaded when the first manual opens: read-only,
// scrolled and selected by mouse and keyboard, without a caret. Esc closes it.
class ManualWindow final : public BaseWindow {
 public:
  ManualWindow(HWND owner, const std::wstring& title, const std::string& rtf);
  ~ManualWindow() override;  // the window goes before the control's DLL
  // Closes the window on Esc in it; true when it did.
  bool TakesEscape(const MSG& message);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  OwnedModule richEdit_;  // msftedit.dll, which holds the control's class
  HWND text_ = nullptr;
};

// The system's open dialog for an existing file, modal to `owner`; empty
// when the user cancels.
[[nodiscard]] std::optional<std::filesystem::path> AskOpenFile(HWND owner, const session::OpenQuestion& question);

// The system's save dialog, modal to `owner`; empty when the user cancels.
[[nodiscard]] std::optional<session::ChosenFile> AskSaveFile(HWND owner, const session::SaveQuestion& question);

// The system's print dialog, modal to `owner`; null when the user cancels.
[[nodiscard]] std::unique_ptr<session::Printer> AskPrinter(HWND owner, const session::PrintQuestion& question);

// CF_DIB and PNG on the clipboard; false when another program holds it or
// the system refused the picture.
[[nodiscard]] bool PutOnClipboard(HWND owner, const Raster& picture);

// A message box with the information icon and OK, modal to `owner`.
void Inform(HWND owner, std::string_view title, std::string_view text);

// The about box as plain text in a message box, modal to `owner`.
void ShowAbout(HWND owner, const session::HelpText& about);

// The manual's window, which `manual` holds: made when there is none (or its
// window has been closed), in the system's message font, then brought
// forward.
void ShowManual(HWND owner, std::unique_ptr<ManualWindow>& manual, const session::HelpText& text);

}  // namespace crystal::win

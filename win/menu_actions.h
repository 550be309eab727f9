// What the menu items do on Windows: save, print and copy the picture, the
// about box and the manual. ("Выход" is the window's own close, as the exit
// button's.)
#pragma once

#include <memory>
#include <string>

#include "session/session.h"
#include "win/base_window.h"
#include "win/handles.h"
#include "win/save_options_dialog.h"

namespace crystal::win {

// The manual's rich text (RTF) in a window of its own, in the system's
// rich-text control, which is loaded when the first manual opens: read-only,
// scrolled and selected by mouse and keyboard, without a caret. Esc closes it.
class ManualWindow final : public BaseWindow {
 public:
  ManualWindow(HWND owner, const std::string& rtf);
  ~ManualWindow() override;  // the window goes before the control's DLL
  // Closes the window on Esc in it; true when it did.
  bool TakesEscape(const MSG& message);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  OwnedModule richEdit_;  // msftedit.dll, which holds the control's class
  HWND text_ = nullptr;
};

class MenuActions {
 public:
  // Saves and prints what `session` drew, with the save options it holds,
  // which the save options dialog shows in `font`; the help names the file
  // its commands read. A save or print that fails throws its report, for the
  // session to show.
  MenuActions(HWND window, session::Session& session, const DialogFont& font);
  MenuActions(const MenuActions&) = delete;
  MenuActions& operator=(const MenuActions&) = delete;

  void SaveVisualization();  // "Сохранить визуализацию": the options, then the file
  void Print();              // "Печать"
  void CopyPicture();        // "Копировать изображение": CF_DIB and PNG on the clipboard
  void About();              // "О Программе"
  void ShowManual();         // "Руководство": one window, brought forward when open

  // Esc in the manual window closes it; true when the message was that.
  bool PreTranslate(const MSG& message);

 private:
  // False, after saying so under `title`, while no command has drawn.
  [[nodiscard]] bool HasPicture(std::string_view title, std::string_view verb) const;

  HWND window_;
  session::Session* session_;
  DialogFont font_;
  std::unique_ptr<ManualWindow> manual_;
};

}  // namespace crystal::win

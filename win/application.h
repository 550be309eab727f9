// Start-up and shutdown on Windows: the application title, the hidden
// application window that owns the main window (so that the task-bar entry
// shows the title and the application icon, never the caption), the event
// loop, the error box and the start-up failure box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "session/reports.h"
#include "win/base_window.h"

namespace crystal::win {

// The title from the program file's path (session::ApplicationTitle), with
// the system's lower case ("C:\Tools\CRYSTAL.EXE" gives "Crystal").
[[nodiscard]] std::wstring ApplicationTitle(std::wstring_view programPath);

// The running program's file.
[[nodiscard]] std::wstring ProgramPath();

// A window of no size that stands for the program in the task bar: it holds
// the title and the application icon, owns the main window, minimises the
// program to its entry and passes the entry's Close on to the main window.
class ApplicationWindow final : public BaseWindow {
 public:
  explicit ApplicationWindow(const std::wstring& title);

  // The title as the window holds it now.
  [[nodiscard]] std::wstring Title() const;

  // The window its entry stands for; it closes when the entry's Close is chosen.
  void SetMainWindow(HWND main) noexcept { main_ = main; }

  // Minimises the program to its task-bar entry, hiding the main window.
  void Minimize() const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND main_ = nullptr;
};

// The modal report of an error. The window talks to an ErrorBox so that the
// tests can take the report instead.
class ErrorBox {
 public:
  virtual ~ErrorBox() = default;
  // Shows the box and returns once it is closed with OK.
  virtual void Show(const std::wstring& title, const std::wstring& text) = 0;
};

// MessageBoxW with the error icon and one OK button, owned by the
// application window, every window of the program disabled while it is open.
class SystemErrorBox final : public ErrorBox {
 public:
  explicit SystemErrorBox(const ApplicationWindow& owner) : owner_(&owner) {}
  void Show(const std::wstring& title, const std::wstring& text) override;

 private:
  const ApplicationWindow* owner_;
};

class TForm1;
using FormFactory = std::function<std::unique_ptr<TForm1>(ApplicationWindow&, ErrorBox&)>;

// Builds the main window, shows it as the program was asked to (`showCommand`)
// and runs the event loop until it is closed; returns the exit code: that of
// the quit, 0 when the window is closed, or 1 after the start-up failure box
// when the window could not be built or an error came outside any command.
int RunApplication(const FormFactory& createForm, int showCommand) noexcept;

// The exit code `program` returns, or 1 after the start-up failure box
// reports the error it throws.
int ExitCodeOf(const std::function<int()>& program) noexcept;

}  // namespace crystal::win

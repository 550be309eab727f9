// A window of the program's own class: one static window procedure finds the
// object, stored with the window at WM_NCCREATE, and hands every message to
// its HandleMessage. The object owns its window and destroys it with itself,
// and no message reaches the object once it has begun to die: a class whose
// window needs the object's members while it is destroyed (its children, a
// font they show) destroys it in its own destructor with Destroy, while the
// object is whole; any window left when only the BaseWindow remains is cut
// loose from the object first, so the messages of its destruction go to the
// system's default handling. No error leaves the window procedure: one that
// a message's handling throws is kept (callback_guard.h).
#pragma once

#include <windows.h>

#include <string>

namespace crystal::win {

struct WindowClass {
  const wchar_t* name;
  int background;  // a system colour index (COLOR_...), or -1 for none
  HICON icon = nullptr;
};

// Where a window goes: its style, place, parent or owner, and menu or child id.
struct WindowPlace {
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};  // left, top, right, bottom
  HWND parent = nullptr;
  HMENU menu = nullptr;
};

class BaseWindow {
 public:
  BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;
  virtual ~BaseWindow();

  [[nodiscard]] HWND Handle() const noexcept { return hwnd_; }

 protected:
  // Destroys the window now, each message of it (WM_DESTROY of the window,
  // then of its children and owned windows) reaching the object as it is.
  void Destroy() noexcept;

  // Registers the class on first use; throws std::system_error when the
  // window cannot be made, or the error that its WM_NCCREATE or WM_CREATE
  // threw, which made it fail.
  void Create(const WindowClass& windowClass, const wchar_t* title, const WindowPlace& place);

  // Messages the window does not handle go to DefWindowProcW.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  static LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

// The last system error as an exception, naming what failed.
[[noreturn]] void ThrowLastError(const char* what);

// A window's title, or a control's text.
[[nodiscard]] std::wstring WindowText(HWND window);

}  // namespace crystal::win

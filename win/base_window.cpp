#include "win/base_window.h"

#include <system_error>

#include "win/callback_guard.h"

namespace crystal::win {

void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

BaseWindow::~BaseWindow() {
  if (hwnd_ == nullptr) return;
  // What derived from BaseWindow is gone, and HandleMessage with it.
  const HWND window = hwnd_;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  DestroyWindow(window);
}

void BaseWindow::Destroy() noexcept {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);  // WM_NCDESTROY forgets the handle
}

void BaseWindow::Create(const WindowClass& windowClass, const wchar_t* title, const WindowPlace& place) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  if (!GetClassInfoExW(instance, windowClass.name, &info)) {
    info.lpfnWndProc = &BaseWindow::Procedure;
    info.hInstance = instance;
    info.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    info.hbrBackground = windowClass.background < 0 ? nullptr : GetSysColorBrush(windowClass.background);
    info.hIcon = windowClass.icon;
    info.lpszClassName = windowClass.name;
    if (RegisterClassExW(&info) == 0) ThrowLastError("RegisterClassExW");
  }
  const RECT& r = place.rect;
  if (CreateWindowExW(place.exStyle, windowClass.name, title, place.style, r.left, r.top, r.right - r.left,
                      r.bottom - r.top, place.parent, place.menu, instance, this) == nullptr) {
    hwnd_ = nullptr;  // a window WM_NCCREATE named but the system did not keep
    RethrowKeptError();
    ThrowLastError("CreateWindowExW");
  }
}

LRESULT BaseWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) const {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// A window whose WM_NCCREATE (with 0) or WM_CREATE (with -1) failed is not
// made; other messages take 0, which asks the system for nothing more.
LRESULT CALLBACK BaseWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  return Guarded([=] { return Deliver(hwnd, message, wParam, lParam); }, message == WM_CREATE ? -1 : 0);
}

LRESULT BaseWindow::Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  BaseWindow* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<BaseWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<BaseWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window is gone; the object may outlive it, but never reaches it again.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

}  // namespace crystal::win

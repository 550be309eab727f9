// A window object that dies before its window, for the test of
// tools/wine-run: its base destructor destroys the window when what derived
// from the base is gone, so the messages of the destruction reach a handler
// that no longer exists. Wine swallows the access violations that follow and
// the program ends with 0 all the same; wine-run must fail it. Run with
// "--detach-first", the object cuts the window loose before it destroys it,
// and the run must pass. Both ways throw and catch a C++ error first, which
// does not count.
#include <windows.h>

#include <stdexcept>
#include <string_view>

// A named namespace, as the program's windows have: in an unnamed one the
// compiler sees every class of the hierarchy and calls the one override
// directly, and the fault would not show.
namespace probe {

bool detachFirst = false;

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() {
    if (detachFirst) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }

  void Create() {
    WNDCLASSW info{};
    info.lpfnWndProc = &Window::Procedure;
    info.hInstance = GetModuleHandleW(nullptr);
    info.lpszClassName = L"DyingWindow";
    RegisterClassW(&info);
    CreateWindowExW(0, info.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, info.hInstance,
                    this);
  }

 protected:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  [[nodiscard]] HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
  }

  HWND hwnd_ = nullptr;
};

class PlainWindow final : public Window {
 public:
  PlainWindow() { Create(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefWindowProcW(Handle(), message, wParam, lParam);
  }
};

}  // namespace probe

int main(int argc, char** argv) {
  probe::detachFirst = argc > 1 && std::string_view(argv[1]) == "--detach-first";
  try {
    throw std::runtime_error("thrown and caught");
  } catch (const std::runtime_error&) {
    // A C++ error of the program's own: not a system exception.
  }
  const probe::Window* window = new probe::PlainWindow;
  delete window;
  return 0;
}

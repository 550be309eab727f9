// A window procedure that lets a C++ error out, for the test of
// tools/wine-run: the error reaches the system's frame that called the
// procedure while the window was made, Wine ignores it there, and the
// program ends with 0 all the same; wine-run must fail it. Run with
// "--catch-inside", the procedure catches its error itself, and the run
// must pass.
#include <windows.h>

#include <stdexcept>
#include <string_view>

namespace {

bool catchInside = false;

void Fail() { throw std::runtime_error("the window cannot be made"); }

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    if (!catchInside) Fail();
    try {
      Fail();
    } catch (const std::runtime_error&) {
      return -1;  // the window is not made
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  catchInside = argc > 1 && std::string_view(argv[1]) == "--catch-inside";
  WNDCLASSW info{};
  info.lpfnWndProc = &Procedure;
  info.hInstance = GetModuleHandleW(nullptr);
  info.lpszClassName = L"ThrowingWindow";
  RegisterClassW(&info);
  const HWND window = CreateWindowExW(0, info.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                      info.hInstance, nullptr);
  if (window != nullptr) DestroyWindow(window);
  return 0;
}

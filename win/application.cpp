#include "win/application.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/command_errors.h"
#include "core/utf16.h"
#include "win/callback_guard.h"
#include "win/main_form.h"

namespace crystal::win {
namespace {

constexpr int kApplicationIconId = 1;

HICON ApplicationIcon() { return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIconId)); }

// Disables every enabled window of the program while it lives, then enables
// them again and gives the focus back to where it was.
class TaskModal {
 public:
  TaskModal() : active_(GetActiveWindow()), focus_(GetFocus()) {
    EnumThreadWindows(GetCurrentThreadId(), &TaskModal::Disable, reinterpret_cast<LPARAM>(&disabled_));
  }
  TaskModal(const TaskModal&) = delete;
  TaskModal& operator=(const TaskModal&) = delete;
  ~TaskModal() {
    for (const HWND window : disabled_) EnableWindow(window, TRUE);
    if (IsWindow(active_)) SetActiveWindow(active_);
    if (IsWindow(focus_)) SetFocus(focus_);
  }

 private:
  // A window is listed before it is disabled, so that none stays disabled;
  // should the list not grow, the search ends there.
  static BOOL CALLBACK Disable(HWND window, LPARAM list) noexcept {
    return Guarded(
        [=] {
          if (IsWindowVisible(window) && IsWindowEnabled(window)) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            EnableWindow(window, FALSE);
          }
          return TRUE;
        },
        FALSE);
  }

  HWND active_;
  HWND focus_;
  std::vector<HWND> disabled_;
};

// While it lives, the dialog box that `owner` owns comes back to the front
// whenever another window of the program is clicked or activated. The other
// windows are disabled, yet a window manager raises a window clicked above
// the box, and the program would then look frozen behind it.
class BoxInFront {
 public:
  explicit BoxInFront(HWND owner)
      : previousOwner_(std::exchange(Owner(), owner)),
        hook_(SetWindowsHookExW(WH_CALLWNDPROC, &BoxInFront::Watch, nullptr, GetCurrentThreadId())) {}
  BoxInFront(const BoxInFront&) = delete;
  BoxInFront& operator=(const BoxInFront&) = delete;
  ~BoxInFront() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    Owner() = previousOwner_;
  }

 private:
  // The hook has no room for data of its own; one box is open at a time.
  static HWND& Owner() {
    thread_local HWND owner = nullptr;
    return owner;
  }

  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code == HC_ACTION) {
      Guarded([lParam] {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (CallsTheBoxForward(sent)) BringForward(sent.hwnd);
      });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static void BringForward(HWND called) {
    const HWND box = OpenBox(Owner());
    if (box != nullptr && called != box) SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }

  // A click on a disabled window (which the system announces with HTERROR),
  // or a window becoming active.
  static bool CallsTheBoxForward(const CWPSTRUCT& sent) {
    if (sent.message == WM_ACTIVATE) return LOWORD(sent.wParam) != WA_INACTIVE;
    if (sent.message != WM_SETCURSOR || static_cast<SHORT>(LOWORD(sent.lParam)) != HTERROR) return false;
    const UINT mouse = HIWORD(sent.lParam);
    return mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN;
  }

  // The visible dialog box that `owner` owns, or null.
  static HWND OpenBox(HWND owner) {
    std::pair<HWND, HWND> search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) noexcept {
          return Guarded(
              [=] {
                auto& [wanted, box] = *reinterpret_cast<std::pair<HWND, HWND>*>(found);
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (GetWindow(window, GW_OWNER) != wanted || !IsWindowVisible(window) ||
                    std::wstring_view(name) != L"#32770") {
                  return TRUE;
                }
                box = window;
                return FALSE;
              },
              FALSE);
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
  }

  HWND previousOwner_;
  HHOOK hook_;
};

// Runs the event loop until the main window has gone and returns the exit
// code its quit carried. An error kept while a message was handled, outside
// any command, ends it, as does a failure to take the next message.
int RunEventLoop(TForm1& form) {
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) ThrowLastError("GetMessageW");
    if (got == 0) return static_cast<int>(message.wParam);
    if (!form.PreTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    RethrowKeptError();
  }
}

// The windows live as long as the event loop runs: an error ends the loop,
// and they are gone before the start-up failure box reports it.
int RunMainWindow(const FormFactory& createForm, int showCommand) {
  ApplicationWindow application(ApplicationTitle(ProgramPath()));
  SystemErrorBox box(application);
  const std::unique_ptr<TForm1> form = createForm(application, box);
  application.SetMainWindow(form->Handle());
  form->Show(showCommand);
  RethrowKeptError();  // one that the window's building or showing kept
  return RunEventLoop(*form);
}

[[gnu::noinline]] int ReportStartupFailure(const std::exception& error) {
  // Where the failing code lay is lost once the error is caught; the address
  // that names the start-up, in the program file, stands for it.
  const auto address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  const session::ErrorReport report = session::StartupFailureReport(error, Utf8FromWide(ProgramPath()), address);
  // The main window posted a quit as it went, closed before the error or
  // destroyed on the way here: that quit would close the box at once.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  MessageBoxW(nullptr, Wide(report.text).c_str(), Wide(report.title).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
  return 1;
}

}  // namespace

std::wstring ApplicationTitle(std::wstring_view programPath) {
  const auto lower = [](std::string_view text) {
    std::wstring wide = Wide(text);
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8FromWide(wide);
  };
  return Wide(session::ApplicationTitle(Utf8FromWide(programPath), lower));
}

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

ApplicationWindow::ApplicationWindow(const std::wstring& title) {
  // Shown, but of no size and without a frame: only its task-bar entry is seen.
  Create({L"CrystalApplication", -1, ApplicationIcon()}, title.c_str(),
         {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, {0, 0, 0, 0}});
  // Shown without being activated: the main window, shown next, takes the
  // activation and the focus. A window activated first would take the
  // thread's first focus, and with it the input method's start (under Wine,
  // the COM library's too), before the main window could appear.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

std::wstring ApplicationWindow::Title() const { return WindowText(Handle()); }

void ApplicationWindow::Minimize() const {
  ShowWindow(main_, SW_HIDE);
  ShowWindow(Handle(), SW_MINIMIZE);
}

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE && main_ != nullptr) {
        const LRESULT result = Default(message, wParam, lParam);
        ShowWindow(main_, SW_SHOW);
        SetForegroundWindow(main_);
        return result;
      }
      break;
    case WM_CLOSE:  // the task-bar entry's Close
      if (main_ != nullptr) PostMessageW(main_, WM_CLOSE, 0, 0);
      return 0;
    case WM_ENDSESSION:
      if (wParam != 0) PostQuitMessage(0);
      return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}

void SystemErrorBox::Show(const std::wstring& title, const std::wstring& text) {
  const TaskModal modal;
  const BoxInFront inFront(owner_->Handle());
  MessageBoxW(owner_->Handle(), text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

int RunApplication(const FormFactory& createForm, int showCommand) noexcept {
  return ExitCodeOf([&] {
    const int exitCode = RunMainWindow(createForm, showCommand);
    RethrowKeptError();  // one that the windows' destruction kept
    return exitCode;
  });
}

int ExitCodeOf(const std::function<int()>& program) noexcept {
  try {
    return program();
  } catch (const std::exception& error) {
    return ReportStartupFailure(error);
  } catch (...) {
    return ReportStartupFailure(std::runtime_error(std::string(session::kUnknownErrorMessage)));
  }
}

}  // namespace crystal::win

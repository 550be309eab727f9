// The program on Windows: the application window with its title, then the
// main window and the event loop until the window is closed. Of its command
// line, taken as UTF-16, it reads --version and the coordinate file to read
// (FILE; "Open with" and a drop on the program's icon pass it).
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application.h"
#include "crystal_version.h"
#include "file_in_use.h"
#include "main_form.h"
#include "wide.h"

namespace {

bool AsksForVersion(std::span<wchar_t* const> args) {
  return std::ranges::any_of(args, [](const wchar_t* arg) { return std::wstring_view(arg) == L"--version"; });
}

// Closes a handle that CreateFileW opened; its failure is no handle.
struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

bool WriteAll(HANDLE out, const std::string& text) {
  DWORD written = 0;
  return out != nullptr && out != INVALID_HANDLE_VALUE &&
         WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 && written == text.size();
}

// A program without a console answers where it was asked: on the standard
// output a shell redirected, else in the console of the shell that started
// it; started from the desktop, it has neither and shows a message box.
void AnswerVersion() {
  const std::string text = crystal::VersionText("crystal");
  if (WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), text)) return;
  if (AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
    const OwnedHandle console(
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (WriteAll(console.get(), text)) return;
  }
  MessageBoxW(nullptr, crystal::win::Wide(text).c_str(), L"crystal", MB_OK | MB_ICONINFORMATION);
}

// The program, its main window shown as `showCommand` asks.
int Start(int showCommand) {
  if (AsksForVersion({__wargv + 1, static_cast<std::size_t>(__argc - 1)})) {
    AnswerVersion();
    return 0;
  }
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.push_back(crystal::win::Utf8(__wargv[i]));
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  return crystal::win::RunApplication(
      [&args](crystal::win::ApplicationWindow& application, crystal::win::ErrorBox& errorBox) {
        return std::make_unique<crystal::win::TForm1>(application, crystal::session::StartFile(args), errorBox);
      },
      showCommand);
}

}  // namespace

// The parameters are named as the system's declaration of wWinMain names them;
// that declaration is not noexcept, but no error leaves ExitCodeOf, which is.
int WINAPI wWinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/, int nShowCmd) {
  return crystal::win::ExitCodeOf([nShowCmd] { return Start(nShowCmd); });
}

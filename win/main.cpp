// The program on Windows: the application window with its title, then the
// main window and the event loop until the window is closed. Of its command
// line, taken as UTF-16, it reads --help, --version and the coordinate file
// to read (FILE; "Open with" and a drop on the program's icon pass it).
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/coordinate_file.h"
#include "core/utf16.h"
#include "core/utf8.h"
#include "crystal_version.h"
#include "form/help_texts.h"
#include "session/file_in_use.h"
#include "win/main_form.h"

namespace {

// What the program prints instead of opening its window, asked on its
// command line: the usage for --help, else the version for --version.
std::optional<std::string> Answer(std::span<wchar_t* const> args) {
  const auto asks = [args](std::wstring_view option) {
    return std::ranges::any_of(args, [option](const wchar_t* arg) { return arg == option; });
  };
  if (asks(L"--help") || asks(L"-h")) {
    return crystal::form::CommandLineUsage(crystal::Utf8(crystal::CoordinateFileLocation()));
  }
  if (asks(L"--version")) return crystal::VersionText("crystal");
  return std::nullopt;
}

// Closes a handle that CreateFileW opened; its failure is no handle.
struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

OwnedHandle OpenConsole(const wchar_t* name) {
  return OwnedHandle(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
}

bool WriteAll(HANDLE out, const std::string& text) {
  DWORD written = 0;
  return out != nullptr && out != INVALID_HANDLE_VALUE &&
         WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0 && written == text.size();
}

// Enter pressed and let go on the console's keyboard.
void PressEnter(HANDLE input) {
  INPUT_RECORD keys[2] = {};
  for (const BOOL down : {TRUE, FALSE}) {
    INPUT_RECORD& key = keys[down ? 0 : 1];
    key.EventType = KEY_EVENT;
    key.Event.KeyEvent.bKeyDown = down;
    key.Event.KeyEvent.wRepeatCount = 1;
    key.Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    key.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC));
    key.Event.KeyEvent.uChar.UnicodeChar = L'\r';
  }
  DWORD written = 0;
  WriteConsoleInputW(input, keys, 2, &written);
}

// A shell does not wait for a program of the window subsystem: by the time
// the text comes, it has shown its next prompt, and the cursor stands after
// it. The text then starts on a line of its own, and an Enter on the
// console's keyboard has the shell show its prompt again below the text, as
// it does after a console program. A shell that waits (a batch file does)
// has printed nothing after the command's line, the cursor stands at the
// start of a line, and the text goes there alone; so it does when it comes
// before the prompt, which then follows it by itself.
bool WriteToConsole(const std::string& text) {
  const OwnedHandle output = OpenConsole(L"CONOUT$");
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  const bool afterPrompt = GetConsoleScreenBufferInfo(output.get(), &screen) != 0 && screen.dwCursorPosition.X > 0;
  if (!WriteAll(output.get(), afterPrompt ? "\n" + text : text)) return false;
  if (afterPrompt) PressEnter(OpenConsole(L"CONIN$").get());
  return true;
}

// A program without a console of its own answers where it was asked: on the
// standard output a shell redirected to a file or a pipe, else in the
// console of the shell that started it (whose handles it may have been
// given, or which it joins); started from the desktop, it has neither and
// shows a message box.
void Print(const std::string& text) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode) == 0 && WriteAll(output, text)) return;
  AttachConsole(ATTACH_PARENT_PROCESS);  // fails where the program has the console already
  if (WriteToConsole(text)) return;
  MessageBoxW(nullptr, crystal::Wide(text).c_str(), L"crystal", MB_OK | MB_ICONINFORMATION);
}

// The program, its main window shown as `showCommand` asks.
int Start(int showCommand) {
  if (const auto answer = Answer({__wargv + 1, static_cast<std::size_t>(__argc - 1)})) {
    Print(*answer);
    return 0;
  }
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.push_back(crystal::Utf8FromWide(__wargv[i]));
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  return crystal::win::RunApplication(
      [&args](crystal::win::ApplicationWindow& application, crystal::win::ErrorBox& errorBox) {
        auto form = std::make_unique<crystal::win::TForm1>(application, crystal::session::StartFile(args), errorBox);
        if (const std::optional<std::string> named = crystal::session::FileArgument(args)) {
          form->OpenWhenShown(crystal::PathFromUtf8(*named));
        }
        return form;
      },
      showCommand);
}

}  // namespace

// The parameters are named as the system's declaration of wWinMain names them;
// that declaration is not noexcept, but no error leaves ExitCodeOf, which is.
int WINAPI wWinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/, int nShowCmd) {
  return crystal::win::ExitCodeOf([nShowCmd] { return Start(nShowCmd); });
}

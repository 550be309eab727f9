// The program on Windows: the application window with its title, then the
// main window and the event loop until the window is closed. It reads no
// command line.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <memory>

#include "application.h"
#include "coordinate_file.h"
#include "main_form.h"

// The parameters are named as the system's declaration of wWinMain names them.
int WINAPI wWinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/, int nShowCmd) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  return crystal::win::RunApplication(
      [](crystal::win::ApplicationWindow& application, crystal::win::ErrorBox& errorBox) {
        return std::make_unique<crystal::win::TForm1>(application, crystal::CoordinateFile::AtProgramLocation(),
                                                      errorBox);
      },
      nShowCmd);
}

// The program: the application object, then its start-up, the main window
// and the event loop until the window is closed. Of its command line it reads
// Qt's own options, --version and the coordinate file to read (FILE).
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "application.h"
#include "crystal_version.h"
#include "error_box.h"

namespace {

bool AsksForVersion(std::span<char* const> args) {
  return std::ranges::any_of(args, [](const char* arg) { return std::string_view(arg) == "--version"; });
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that it needs no display.
  if (AsksForVersion({argv + 1, static_cast<std::size_t>(argc - 1)})) {
    std::cout << crystal::VersionText("crystal");
    return 0;
  }
  // The window's first text needs fontconfig's configuration and font caches:
  // a second thread reads them while Qt connects to the display.
  std::jthread fontSetup(FcInit);
  crystal::MessageErrorBox errorBox;
  crystal::Application application(argc, argv);
  fontSetup.join();
  // Qt has taken its own options out of argv.
  const std::vector<std::string> args(argv + 1, argv + argc);
  return crystal::RunProgram(errorBox, args);
}

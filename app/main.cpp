// The program: the application object, then its start-up, the main window
// and the event loop until the window is closed. It reads no command line
// beyond Qt's own options and --version.
#include <algorithm>
#include <iostream>
#include <span>
#include <string_view>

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
  crystal::MessageErrorBox errorBox;
  crystal::Application application(argc, argv, errorBox);
  return crystal::RunProgram(errorBox);
}

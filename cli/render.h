// crystal-render: the plotter's commands without a window, for reports,
// slides and scripted checks. The same on both systems once the arguments
// are UTF-8; each system's entry point (main_posix.cpp, main_windows.cpp)
// converts them and hands over here.
#pragma once

#include <string>
#include <vector>

#include "cli/render_options.h"

namespace crystal::cli {

// Runs the renderer on its arguments (without the program's name) and
// returns the process's exit status: 0 when every command ran to its end,
// 1 when a command failed or the picture could not be written, 2 on a usage
// error.
[[nodiscard]] int Render(const std::vector<std::string>& args);

}  // namespace crystal::cli

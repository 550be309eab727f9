// The renderer's entry point on Linux: the arguments are bytes, UTF-8 in any
// usual locale, and are taken as they come.
#include "cli/render.h"

int main(int argc, char** argv) { return crystal::cli::Render(std::vector<std::string>(argv + 1, argv + argc)); }

// The renderer's entry point on Windows: wmain takes the arguments as UTF-16,
// so that no character is lost to the ANSI code page, and hands them on as
// UTF-8, as the Linux entry point does.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/render.h"
#include "core/utf16.h"

int wmain(int argc, wchar_t** argv) {
  // The call list and the messages are the same bytes as on Linux: line ends
  // stay "\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc));
  for (int i = 1; i < argc; ++i) args.push_back(crystal::Utf8FromWide(argv[i]));
  return crystal::cli::Render(args);
}

// The renderer's entry point on Windows: wmain takes the arguments as UTF-16,
// so that no character is lost to the ANSI code page, and hands them on as
// UTF-8, as the Linux entry point does.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "render.h"

namespace {

std::string Utf8(const wchar_t* wide) {
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The call list and the messages are the same bytes as on Linux: line ends
  // stay "\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc));
  for (int i = 1; i < argc; ++i) args.push_back(Utf8(argv[i]));
  return crystal::cli::Render(args);
}

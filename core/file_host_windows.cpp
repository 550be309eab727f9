// The Windows file hosts: the program's coordinate file is opened by its ANSI
// name with CreateFileA, a file the user chose by its UTF-16 name with
// CreateFileW; both are read with ReadFile and released with CloseHandle.
// Every failure
// is reported with the system's own code from GetLastError, which for the
// table's failures are its very numbers (2 a missing file, 3 a missing folder,
// 4 too many open files, 5 no access or a folder) and otherwise, such as 32
// for a file another program holds open, show as "I/O error N".
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/file_host.h"

namespace crystal {
namespace {

HANDLE AsHandle(FileHost::Handle file) { return reinterpret_cast<HANDLE>(file); }

int LastError() { return static_cast<int>(::GetLastError()); }

// The path in the ANSI code page, as CreateFileA takes it. A character that
// page lacks becomes '?', which no file name may hold, rather than a
// look-alike that could name another file.
std::string AnsiName(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(std::max(length, 0)), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

// Read-only, the file must exist, and while it is open others may read it
// but neither write nor delete it.
HANDLE OpenByAnsiName(const std::filesystem::path& path) {
  return ::CreateFileA(AnsiName(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenByWideName(const std::filesystem::path& path) {
  return ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

class WindowsFileHost final : public FileHost {
 public:
  using Opener = HANDLE (*)(const std::filesystem::path&);
  explicit WindowsFileHost(Opener open) : open_(open) {}

  int Open(const std::filesystem::path& path, Handle& file) override {
    const HANDLE handle = open_(path);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    file = reinterpret_cast<Handle>(handle);
    return 0;
  }

  int Read(Handle file, std::span<unsigned char> block, std::size_t& count) override {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(block.size(), MAXDWORD));
    DWORD got = 0;
    if (!::ReadFile(AsHandle(file), block.data(), wanted, &got, nullptr)) return LastError();
    count = got;
    return 0;
  }

  int Close(Handle file) override { return ::CloseHandle(AsHandle(file)) ? 0 : LastError(); }

 private:
  Opener open_;
};

}  // namespace

FileHost& SystemFileHost() {
  static WindowsFileHost host(&OpenByAnsiName);
  return host;
}

FileHost& AnyNameFileHost() {
  static WindowsFileHost host(&OpenByWideName);
  return host;
}

}  // namespace crystal

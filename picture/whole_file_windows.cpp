// Whole-or-nothing writing on Windows: a new file beside the target through
// the wide calls (any name, Cyrillic included), then MoveFileExW, which
// replaces the target in one step.
#include <windows.h>

#include <string>

#include "picture/picture_file.h"

namespace crystal {
namespace {

WriteFailure Failure(DWORD code) {
  const std::error_code error(static_cast<int>(code), std::system_category());
  return {error, error.message()};
}

// A name no other file has: the target's own, the process and a counter.
HANDLE CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  static unsigned counter = 0;
  for (;;) {
    temporary = path;
    temporary += L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L'-' + std::to_wstring(counter++);
    const HANDLE file =
        ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
  }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (::WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::optional<WriteFailure> WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary;
  const HANDLE file = CreateTemporary(path, temporary);
  if (file == INVALID_HANDLE_VALUE) return Failure(::GetLastError());
  // The data reaches the disk before the name does, so that a crash cannot
  // leave an empty file under the target's name.
  std::optional<WriteFailure> failure;
  if (!WriteAll(file, bytes) || ::FlushFileBuffers(file) == 0) failure = Failure(::GetLastError());
  ::CloseHandle(file);
  if (!failure && ::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
    failure = Failure(::GetLastError());
  }
  if (failure) ::DeleteFileW(temporary.c_str());
  return failure;
}

}  // namespace crystal

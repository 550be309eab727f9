// The host's file operations as the coordinate file reader uses them: open a
// file read-only by its path, read it forward block by block, close it. Every
// operation yields 0 or a code of the I/O error table, so the reader never
// sees the host's own error numbers. Tests put a fake host in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace crystal {

// The codes of the I/O error table that the host's failures map onto: on
// Windows they are the system's own error codes.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;  // "Invalid filename": a folder of the path is missing
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;  // no right to read, or the path names a folder

class FileHost {
 public:
  using Handle = std::intptr_t;

  FileHost() = default;
  FileHost(const FileHost&) = delete;
  FileHost& operator=(const FileHost&) = delete;
  virtual ~FileHost() = default;

  // Opens an existing file for reading only; `file` is set only on success.
  [[nodiscard]] virtual int Open(const std::filesystem::path& path, Handle& file) = 0;

  // Reads the next bytes of the file into `block`; `count` is how many, and
  // 0 means the end of the data.
  [[nodiscard]] virtual int Read(Handle file, std::span<unsigned char> block, std::size_t& count) = 0;

  // Releases the file whatever the result.
  [[nodiscard]] virtual int Close(Handle file) = 0;
};

// The operating system's files: file_host_posix.cpp or file_host_windows.cpp.
[[nodiscard]] FileHost& SystemFileHost();

}  // namespace crystal

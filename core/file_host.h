// The host's file operations as the coordinate file reader uses them: open a
// file read-only by its path, read it forward block by block, close it. Every
// operation yields 0 or a code of the I/O error table, so the reader never
// sees the host's own error numbers. Tests put a fake host in its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/command_errors.h"  // the I/O error table

namespace crystal {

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
// SystemFileHost hands a path to the system as the program's fixed location
// goes, on Windows as an 8-bit name in the ANSI code page (CreateFileA);
// AnyNameFileHost opens any name the file system holds, on Windows by its
// UTF-16 name (CreateFileW). On POSIX a path is bytes, and both are one host.
[[nodiscard]] FileHost& SystemFileHost();
[[nodiscard]] FileHost& AnyNameFileHost();

}  // namespace crystal

// A coordinate file held in memory, for the tests, the fuzz targets and the
// benchmarks: its bytes handed out in reads of a fixed length, so that tokens,
// line ends and marks straddle the reader's blocks, with the host's failures
// scripted: of the open, of reads at a given place, of the close.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/file_host.h"

namespace crystal::testing {

class MemoryFileHost final : public FileHost {
 public:
  explicit MemoryFileHost(std::string_view bytes, std::size_t readLength = 4096);
  MemoryFileHost(std::span<const unsigned char> bytes, std::size_t readLength);

  // Once `offset` bytes are handed out, the next `count` reads fail with
  // `code`; the reads after them go on from there.
  void FailReadsAt(std::size_t offset, int code, int count = 1);

  int openCode = 0;   // what every open answers
  int closeCode = 0;  // what every close answers
  int opens = 0;
  int closes = 0;

  int Open(const std::filesystem::path& path, Handle& file) override;
  int Read(Handle file, std::span<unsigned char> block, std::size_t& count) override;
  int Close(Handle file) override;

 private:
  std::string bytes_;
  std::size_t readLength_;
  std::size_t next_ = 0;
  std::size_t failAt_ = std::string::npos;
  int failCode_ = 0;
  int failuresLeft_ = 0;
};

}  // namespace crystal::testing

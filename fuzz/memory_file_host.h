// A coordinate file held in memory, handed out in short reads of a fixed
// length so that tokens, line ends and marks straddle the reader's blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <span>

#include "file_host.h"

namespace crystal::fuzz {

class MemoryFileHost final : public FileHost {
 public:
  MemoryFileHost(std::span<const unsigned char> bytes, std::size_t readLength)
      : bytes_(bytes), readLength_(std::max<std::size_t>(readLength, 1)) {}

  int Open(const std::filesystem::path& /*path*/, Handle& file) override {
    next_ = 0;
    file = 1;
    return 0;
  }

  int Read(Handle /*file*/, std::span<unsigned char> block, std::size_t& count) override {
    count = std::min({block.size(), readLength_, bytes_.size() - next_});
    if (count != 0) std::memcpy(block.data(), bytes_.data() + next_, count);
    next_ += count;
    return 0;
  }

  int Close(Handle /*file*/) override { return 0; }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t readLength_;
  std::size_t next_ = 0;
};

}  // namespace crystal::fuzz

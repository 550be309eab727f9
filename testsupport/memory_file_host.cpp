/*
 * Serves a byte string as a file, in short reads with scripted errors. Open rewinds to the first
 * byte, and Read advances only on success. Failures not yet used up outlast a new Open.
 */
#include "testsupport/memory_file_host.h"

#include <algorithm>
#include <cstring>

namespace crystal::testing {

// A length of 0 becomes 1, since a successful read of no bytes would look like the end.
MemoryFileHost::MemoryFileHost(std::string_view bytes, std::size_t readLength)
    : bytes_(bytes), readLength_(std::max<std::size_t>(readLength, 1)) {}

MemoryFileHost::MemoryFileHost(std::span<const unsigned char> bytes, std::size_t readLength)
    : MemoryFileHost(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), readLength) {}

void MemoryFileHost::FailReadsAt(std::size_t offset, int code, int count) {
  failAt_ = offset;
  failCode_ = code;
  failuresLeft_ = count;
}

int MemoryFileHost::Open(const std::filesystem::path& /*path*/, Handle& file) {
  ++opens;
  if (openCode != 0) return openCode;
  next_ = 0;
  file = 1;
  return 0;
}

int MemoryFileHost::Read(Handle /*file*/, std::span<unsigned char> block, std::size_t& count) {
  count = 0;
  if (next_ == failAt_ && failuresLeft_ > 0) {
    --failuresLeft_;
    return failCode_;
  }
  // A read stops where the failures wait, so that they come at that byte.
  const std::size_t end = next_ < failAt_ && failuresLeft_ > 0 ? failAt_ : bytes_.size();
  // With 10 bytes, length 4 and one failure at 6, large blocks receive 4, 2, the failure, then 4.
  count = std::min({block.size(), readLength_, end - next_});
  std::memcpy(block.data(), bytes_.data() + next_, count);
  next_ += count;
  return 0;
}

int MemoryFileHost::Close(Handle /*file*/) {
  ++closes;
  return closeCode;
}

}  // namespace crystal::testing

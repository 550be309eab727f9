// What a PNG file's chunks say about its picture, read without decoding it:
// enough for a test to tell the size and whether it can be transparent,
// on any system, whichever encoder wrote it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace crystal::testing {

struct PngHeader {
  std::uint32_t width = 0, height = 0;
  // An alpha channel (colour types 4 and 6) or a tRNS chunk, which gives
  // palette entries or one colour an alpha.
  bool transparency = false;
};

// Empty when the bytes do not start with the PNG signature and a header chunk.
[[nodiscard]] std::optional<PngHeader> ReadPngHeader(std::string_view bytes);

}  // namespace crystal::testing

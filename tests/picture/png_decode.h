// Reads a PNG file's pixels back, through libpng, for comparing pictures
// pixel for pixel whatever encoder wrote them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace crystal::test {

struct DecodedPng {
  std::uint32_t width = 0, height = 0;
  std::uint8_t colourType = 0, bitDepth = 0;  // as the file's header says
  std::vector<std::uint32_t> pixels;          // 0xFFRRGGBB words, as the plot area's raster holds them
};

// Empty when the bytes are not a PNG file libpng can read.
[[nodiscard]] std::optional<DecodedPng> DecodePng(std::string_view bytes);

}  // namespace crystal::test

#include "tests/picture/png_decode.h"

#include <png.h>

#include <cstring>

namespace crystal::test {

std::optional<DecodedPng> DecodePng(std::string_view bytes) {
  // The header's colour type and depth, which the simplified reader hides.
  constexpr std::size_t kIhdrEnd = 8 + 8 + 13;
  if (bytes.size() < kIhdrEnd) return std::nullopt;
  DecodedPng decoded;
  decoded.bitDepth = static_cast<std::uint8_t>(bytes[24]);
  decoded.colourType = static_cast<std::uint8_t>(bytes[25]);

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_BGRA;  // on x86-64, the bytes of 0xAARRGGBB words
  decoded.width = image.width;
  decoded.height = image.height;
  decoded.pixels.resize(std::size_t{image.width} * image.height);
  if (png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return decoded;
}

}  // namespace crystal::test

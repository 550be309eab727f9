/*
 * Turns 0xAARRGGBB pixels into the bytes of an uncompressed Windows bitmap. One little-endian
 * writer emits header fields and pixels alike, so the host's byte order does not matter. The
 * whole-raster function builds the rows first, because the header placed before them records their
 * size.
 */
#include "picture/dib.h"

#include <cstddef>

namespace crystal {
namespace {

// Little-endian, as the format is on every system; `bytes` up to 4.
void Append(std::string& out, std::uint32_t value, int bytes) {
  // Fewer than four bytes drop the value's high ones, which is how a 24-bit pixel loses its alpha.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

}  // namespace

std::uint32_t DibRowBytes(int width, int bitsPerPixel) noexcept {
  // Rounds the bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes.
  return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) / 32 * 4;
}

std::string DibHeader(int width, int height, int bitsPerPixel, std::uint32_t imageBytes) {
  std::string header;
  header.reserve(kDibHeaderSize);
  Append(header, kDibHeaderSize, 4);
  Append(header, static_cast<std::uint32_t>(width), 4);
  Append(header, static_cast<std::uint32_t>(height), 4);  // positive: the bottom row first
  Append(header, 1, 2);                                   // planes
  Append(header, static_cast<std::uint32_t>(bitsPerPixel), 2);
  Append(header, 0, 4);  // BI_RGB: uncompressed
  Append(header, imageBytes, 4);
  // These 16 bytes follow the 24 written above and complete the 40 that the first field declares.
  for (int field = 0; field < 4; ++field) Append(header, 0, 4);  // resolution across and down, palette: none
  return header;
}

std::string DibRows(const PixelRows& picture, int bitsPerPixel) {
  const int bytesPerPixel = bitsPerPixel / 8;
  const std::uint32_t rowBytes = DibRowBytes(picture.width, bitsPerPixel);
  std::string rows;
  rows.reserve(std::size_t{rowBytes} * static_cast<std::size_t>(picture.height));
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::size_t rowStart = rows.size();
    for (int x = 0; x < picture.width; ++x) {
      // 0xAARRGGBB, little-endian: blue, green, red, alpha.
      Append(rows,
             picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)],
             bytesPerPixel);
    }
    // Pads from this row's own start: 3 pixels at 24 bits grow from 9 bytes to 12, while 32-bit
    // rows need nothing.
    rows.resize(rowStart + rowBytes, '\0');
  }
  return rows;
}

std::string DeviceIndependentBitmap(const Raster& raster) {
  constexpr int kBitsPerPixel = 32;
  const PixelRows picture{
      std::span(raster.Data(), static_cast<std::size_t>(raster.Width()) * static_cast<std::size_t>(raster.Height())),
      raster.Width(), raster.Height()};
  const std::string rows = DibRows(picture, kBitsPerPixel);
  return DibHeader(raster.Width(), raster.Height(), kBitsPerPixel, static_cast<std::uint32_t>(rows.size())) + rows;
}

}  // namespace crystal

#include "clipboard_picture.h"

#include <cstdint>

namespace crystal::session {
namespace {

// Little-endian, as the format is on every system; `bytes` up to 4.
void Append(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

}  // namespace

std::string DeviceIndependentBitmap(const Raster& raster) {
  constexpr std::uint32_t kBitsPerPixel = 32;
  const auto width = static_cast<std::uint32_t>(raster.Width());
  const auto height = static_cast<std::uint32_t>(raster.Height());
  std::string dib;
  dib.reserve(kDibHeaderSize + std::size_t{4} * width * height);
  Append(dib, kDibHeaderSize, 4);
  Append(dib, width, 4);
  Append(dib, height, 4);  // positive: the bottom row first
  Append(dib, 1, 2);       // planes
  Append(dib, kBitsPerPixel, 2);
  Append(dib, 0, 4);  // BI_RGB: uncompressed
  Append(dib, 4 * width * height, 4);
  for (int field = 0; field < 4; ++field) Append(dib, 0, 4);  // resolution across and down, palette: none
  for (std::int32_t y = raster.Height() - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < raster.Width(); ++x) Append(dib, raster.Pixel(x, y), 4);  // 0xFFRRGGBB: B, G, R, FF
  }
  return dib;
}

}  // namespace crystal::session

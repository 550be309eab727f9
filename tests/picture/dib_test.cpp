#include "picture/dib.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace crystal {
namespace {

std::uint32_t Read(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A 3 × 2 raster with a different colour in every pixel: the header says
// its size, and the rows come bottom-up, each pixel blue, green, red, 255.
TEST(Dib, DibHoldsTheRasterBottomUpPixelForPixel) {
  Raster raster(3, 2);
  for (std::int32_t y = 0; y < 2; ++y) {
    for (std::int32_t x = 0; x < 3; ++x) raster.Data()[y * 3 + x] = 0xFF000000u | (0x10203u * (y * 3 + x + 1));
  }
  const std::string dib = DeviceIndependentBitmap(raster);

  ASSERT_EQ(dib.size(), 40u + 3 * 2 * 4);
  EXPECT_EQ(Read(dib, 0, 4), 40u);   // header size
  EXPECT_EQ(Read(dib, 4, 4), 3u);    // width
  EXPECT_EQ(Read(dib, 8, 4), 2u);    // height, positive: bottom-up
  EXPECT_EQ(Read(dib, 12, 2), 1u);   // planes
  EXPECT_EQ(Read(dib, 14, 2), 32u);  // bits per pixel
  EXPECT_EQ(Read(dib, 16, 4), 0u);   // BI_RGB
  EXPECT_EQ(Read(dib, 20, 4), 24u);  // the pixels' bytes
  for (std::size_t at = 24; at < 40; at += 4) EXPECT_EQ(Read(dib, at, 4), 0u) << at;
  for (std::int32_t row = 0; row < 2; ++row) {
    for (std::int32_t x = 0; x < 3; ++x) {
      const std::size_t at = 40 + 4 * static_cast<std::size_t>(row * 3 + x);
      const std::uint32_t pixel = raster.Pixel(x, 1 - row);
      EXPECT_EQ(static_cast<unsigned char>(dib[at]), pixel & 0xFFu) << x << "," << row;
      EXPECT_EQ(static_cast<unsigned char>(dib[at + 1]), (pixel >> 8) & 0xFFu);
      EXPECT_EQ(static_cast<unsigned char>(dib[at + 2]), (pixel >> 16) & 0xFFu);
      EXPECT_EQ(static_cast<unsigned char>(dib[at + 3]), 0xFFu);
    }
  }
}

}  // namespace
}  // namespace crystal

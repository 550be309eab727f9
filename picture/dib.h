// Device-independent bitmaps (DIB): the Windows clipboard's CF_DIB, and the
// body of a BMP file and of an icon's image. Plain bytes, built on any system.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "plotarea/raster.h"

namespace crystal {

inline constexpr int kDibHeaderSize = 40;  // BITMAPINFOHEADER

// A picture's pixels as 0xAARRGGBB words, row by row from the top.
struct PixelRows {
  std::span<const std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

// The bytes of one row of `width` pixels at `bitsPerPixel`, padded to a
// multiple of 4.
[[nodiscard]] std::uint32_t DibRowBytes(int width, int bitsPerPixel) noexcept;

// A BITMAPINFOHEADER of an uncompressed DIB `width` pixels wide whose
// `height` rows go bottom-up, as a positive height says (an icon's header
// counts the rows of its mask too), at `bitsPerPixel`; `imageBytes` is the
// size of the rows that follow it. No resolution, no palette.
[[nodiscard]] std::string DibHeader(int width, int height, int bitsPerPixel, std::uint32_t imageBytes);

// The rows of `picture` bottom-up, each pixel as the bytes blue, green, red
// and, at 32 bits a pixel, alpha (24 bits leave alpha out), each row padded
// with zeros to DibRowBytes.
[[nodiscard]] std::string DibRows(const PixelRows& picture, int bitsPerPixel);

// The raster as CF_DIB: the header, then 32-bit rows, each pixel blue,
// green, red and 255: the raster pixel for pixel.
[[nodiscard]] std::string DeviceIndependentBitmap(const Raster& raster);

}  // namespace crystal

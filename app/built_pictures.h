// The program's pictures (drawings.h) as the icon tool drew them when the
// program was built, so that the window shows them without drawing them:
// drawing the explanatory picture's labels would load two more faces of the
// font before the window shows, and decoding an image file would load every
// image-format plug-in.
#pragma once

#include <QImage>
#include <cstdint>

namespace crystal {

// A picture's pixels as 0xAARRGGBB words, row by row.
struct PixelArray {
  int Width;
  int Height;
  const std::uint32_t* Pixels;
};

extern const PixelArray kBuiltWindowIcon;
extern const PixelArray kBuiltExplanatoryPicture;
extern const PixelArray kBuiltDoorGlyph;

// The picture as an image over its pixels, which it does not copy.
[[nodiscard]] inline QImage ImageOf(const PixelArray& picture) {
  return {reinterpret_cast<const uchar*>(picture.Pixels), picture.Width, picture.Height, QImage::Format_ARGB32};
}

}  // namespace crystal

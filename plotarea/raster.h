// The plot area's value types and its raster: colours, rectangles, points,
// the pen, and the 32-bit pixels the figures are drawn into. The rasterizer
// works on these alone; the drawing surface and the area sit above them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace crystal {

// $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;

enum class TPenStyle : std::uint8_t { psSolid };

struct TRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  std::int32_t X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

class TPen {
 public:
  [[nodiscard]] std::int32_t Width() const noexcept { return width_; }
  [[nodiscard]] TColor Color() const noexcept { return color_; }
  [[nodiscard]] TPenStyle Style() const noexcept { return style_; }
  void SetWidth(std::int32_t width) noexcept;  // a negative width is ignored
  void SetColor(TColor color) noexcept { color_ = color; }
  void SetStyle(TPenStyle style) noexcept { style_ = style; }
  friend bool operator==(const TPen&, const TPen&) = default;

 private:
  std::int32_t width_ = 1;
  TColor color_ = clBlack;
  TPenStyle style_ = TPenStyle::psSolid;
};

// The brush that fills an ellipse's interior; white unless a drawing sets
// another colour.
class TBrush {
 public:
  [[nodiscard]] TColor Color() const noexcept { return color_; }
  void SetColor(TColor color) noexcept { color_ = color; }
  friend bool operator==(const TBrush&, const TBrush&) = default;

 private:
  TColor color_ = clWhite;
};

// What last painted a pixel: the background (the white the raster starts
// with, and FillRect's clearing), or a figure (a line, an ellipse's ring or
// its interior, a glyph's pixels). A picture saved with a transparent background
// leaves the background's pixels clear.
enum class Cover : std::uint8_t { Background, Figure };

// Pixels as 0xFFRRGGBB (opaque; the layout of QImage::Format_RGB32), row by
// row, and beside them what covers each pixel, one bit a pixel: the
// renderer's run is short enough that touching more memory shows in it.
class Raster {
 public:
  Raster(std::int32_t width, std::int32_t height);  // all white background
  [[nodiscard]] std::int32_t Width() const noexcept { return width_; }
  [[nodiscard]] std::int32_t Height() const noexcept { return height_; }
  [[nodiscard]] std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
  [[nodiscard]] const std::uint32_t* Data() const noexcept { return pixels_.data(); }
  [[nodiscard]] std::uint32_t* Data() noexcept { return pixels_.data(); }
  [[nodiscard]] Cover CoverOf(std::int32_t x, std::int32_t y) const noexcept;  // (x, y) within the raster
  // Columns x0..x1-1 of row y, all within the raster, are covered by `cover`.
  void SetCover(std::int32_t y, std::int32_t x0, std::int32_t x1, Cover cover) noexcept;
  // So are pixels first..last-1, counted row by row from the top-left one,
  // all within the raster: a run that may go on over several rows.
  void SetCover(std::size_t first, std::size_t last, Cover cover) noexcept;

 private:
  [[nodiscard]] std::size_t IndexOf(std::int32_t x, std::int32_t y) const noexcept;

  std::int32_t width_, height_;
  std::vector<std::uint32_t> pixels_;
  // Bit i % 64 of word i / 64 is set when a figure covers pixel i: whole
  // words are set at once where a run spans them.
  std::vector<std::uint64_t> figures_;
};

[[nodiscard]] constexpr std::uint32_t ToRgb32(TColor c) noexcept {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace crystal

// Writes runs of one colour into the raster, cut to its bounds, and marks
// them as covered by a figure or by the background. All figure code hands
// over 64-bit coordinates, which may lie far outside.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plotarea/rasterizer.h"

namespace crystal::raster::detail {

struct Point64 {
  std::int64_t x = 0, y = 0;
  friend bool operator==(const Point64&, const Point64&) = default;
};

class SpanPainter {
 public:
  SpanPainter(Raster& raster, std::uint32_t rgb, Cover cover = Cover::Figure)
      : raster_(&raster),
        pixels_(raster.Data()),
        width_(raster.Width()),
        height_(raster.Height()),
        rgb_(rgb),
        cover_(cover) {}

  [[nodiscard]] std::int64_t Width() const noexcept { return width_; }
  [[nodiscard]] std::int64_t Height() const noexcept { return height_; }
  [[nodiscard]] bool RowVisible(std::int64_t y) const noexcept { return y >= 0 && y < height_; }

  // Columns x0..x1-1 of row y.
  void Row(std::int64_t y, std::int64_t x0, std::int64_t x1) const noexcept {
    if (!RowVisible(y)) return;
    const std::int64_t from = std::max<std::int64_t>(x0, 0), to = std::min(x1, width_);
    if (from >= to) return;
    Run(y * width_ + from, y * width_ + to);
  }

  // Columns x0..x1-1 of rows y0..y1-1. Rows as wide as the raster lie end to
  // end in it and are painted as one run.
  void Block(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const noexcept {
    y0 = std::max<std::int64_t>(y0, 0);
    y1 = std::min(y1, height_);
    if (x0 <= 0 && x1 >= width_) {
      if (y0 < y1) Run(y0 * width_, y1 * width_);
      return;
    }
    for (std::int64_t y = y0; y < y1; ++y) Row(y, x0, x1);
  }

  void Pixel(std::int64_t x, std::int64_t y) const noexcept { Row(y, x, x + 1); }

 private:
  // Pixels first..last-1, counted row by row from the top-left one. A colour
  // of four equal bytes, as white is (the background, and the usual brush),
  // goes in by memset: the library's widest stores, and in a sanitized build
  // one check of the whole run instead of one at each pixel.
  void Run(std::int64_t first, std::int64_t last) const noexcept {
    if (rgb_ == (rgb_ & 0xFFu) * 0x01010101u) {
      std::memset(pixels_ + first, static_cast<int>(rgb_ & 0xFFu),
                  static_cast<std::size_t>(last - first) * sizeof(std::uint32_t));
    } else {
      std::fill(pixels_ + first, pixels_ + last, rgb_);
    }
    raster_->SetCover(static_cast<std::size_t>(first), static_cast<std::size_t>(last), cover_);
  }

  Raster* raster_;
  std::uint32_t* pixels_;
  std::int64_t width_, height_;
  std::uint32_t rgb_;
  Cover cover_;
};

}  // namespace crystal::raster::detail

// Writes runs of one colour into the raster, cut to its bounds, and marks
// them as covered by a figure or by the background. All figure code hands
// over 64-bit coordinates, which may lie far outside.
#pragma once

#include <algorithm>
#include <cstdint>

#include "plotarea/rasterizer.h"

namespace crystal::raster::detail {

struct Point64 {
  std::int64_t x = 0, y = 0;
  friend bool operator==(const Point64&, const Point64&) = default;
};

class SpanPainter {
 public:
  SpanPainter(Raster& raster, std::uint32_t rgb, Cover cover = Cover::Figure)
      : raster_(&raster), rgb_(rgb), cover_(cover) {}

  [[nodiscard]] std::int64_t Width() const noexcept { return raster_->Width(); }
  [[nodiscard]] std::int64_t Height() const noexcept { return raster_->Height(); }
  [[nodiscard]] bool RowVisible(std::int64_t y) const noexcept { return y >= 0 && y < Height(); }

  // Columns x0..x1-1 of row y.
  void Row(std::int64_t y, std::int64_t x0, std::int64_t x1) const noexcept {
    if (!RowVisible(y)) return;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min(x1, Width());
    if (x0 >= x1) return;
    std::uint32_t* row = raster_->Data() + y * Width();
    Fill(row + x0, row + x1, rgb_);
    raster_->SetCover(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x0), static_cast<std::int32_t>(x1),
                      cover_);
  }

  // Columns x0..x1-1 of rows y0..y1-1.
  void Block(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const noexcept {
    for (std::int64_t y = std::max<std::int64_t>(y0, 0); y < std::min(y1, Height()); ++y) Row(y, x0, x1);
  }

  void Pixel(std::int64_t x, std::int64_t y) const noexcept { Row(y, x, x + 1); }

 private:
  // Every figure ends in this loop. It goes without UBSan's checks of each
  // store's alignment and address, which keep a sanitized build from filling
  // in vector registers and would cost more than the drawing; the bounds are
  // Row's, and AddressSanitizer still checks every store.
  __attribute__((no_sanitize("undefined"))) static void Fill(std::uint32_t* first, std::uint32_t* last,
                                                             std::uint32_t rgb) noexcept {
    for (; first != last; ++first) *first = rgb;
  }

  Raster* raster_;
  std::uint32_t rgb_;
  Cover cover_;
};

}  // namespace crystal::raster::detail

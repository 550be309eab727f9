#include "plotarea/raster.h"

#include <algorithm>
#include <cstddef>

namespace crystal {

void TPen::SetWidth(std::int32_t width) noexcept {
  if (width >= 0) width_ = width;
}

Raster::Raster(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ToRgb32(clWhite)),
      figures_(pixels_.size(), false) {}

std::size_t Raster::IndexOf(std::int32_t x, std::int32_t y) const noexcept {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

std::uint32_t Raster::Pixel(std::int32_t x, std::int32_t y) const { return pixels_.at(IndexOf(x, y)); }

Cover Raster::CoverOf(std::int32_t x, std::int32_t y) const noexcept {
  return figures_[IndexOf(x, y)] ? Cover::Figure : Cover::Background;
}

void Raster::SetCover(std::int32_t y, std::int32_t x0, std::int32_t x1, Cover cover) noexcept {
  const auto row = figures_.begin() + static_cast<std::ptrdiff_t>(IndexOf(0, y));
  std::fill(row + x0, row + x1, cover == Cover::Figure);  // filled a word at a time
}

}  // namespace crystal

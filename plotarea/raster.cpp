#include "raster.h"

#include <cstddef>

namespace crystal {

void TPen::SetWidth(std::int32_t width) noexcept {
  if (width >= 0) width_ = width;
}

Raster::Raster(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ToRgb32(clWhite)),
      covers_(pixels_.size(), Cover::Background) {}

std::size_t Raster::IndexOf(std::int32_t x, std::int32_t y) const {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

std::uint32_t Raster::Pixel(std::int32_t x, std::int32_t y) const { return pixels_.at(IndexOf(x, y)); }

Cover Raster::CoverOf(std::int32_t x, std::int32_t y) const { return covers_.at(IndexOf(x, y)); }

}  // namespace crystal

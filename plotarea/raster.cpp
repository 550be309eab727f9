#include "raster.h"

#include <cstddef>

namespace crystal {

void TPen::SetWidth(std::int32_t width) noexcept {
  if (width >= 0) width_ = width;
}

Raster::Raster(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ToRgb32(clWhite)) {}

std::uint32_t Raster::Pixel(std::int32_t x, std::int32_t y) const {
  return pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x));
}

}  // namespace crystal

// How large the picture is printed.
#pragma once

#include <algorithm>

namespace crystal {

// A page's or a picture's size in its own pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
};

// The largest whole factor by which the picture still fits the page, so that
// every pixel prints as a sharp square of device pixels of one size; never
// below 1, so a page smaller than the picture prints it pixel for pixel and
// cuts it rather than blurring it.
[[nodiscard]] constexpr int PrintFactor(PixelSize page, PixelSize picture) noexcept {
  if (picture.width <= 0 || picture.height <= 0) return 1;
  return std::max(1, std::min(page.width / picture.width, page.height / picture.height));
}

}  // namespace crystal

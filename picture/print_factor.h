// How large the picture is printed, and where on the page.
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

// Where the picture goes on the page: its top-left corner in the page's
// device pixels, every pixel of it a square of `factor` device pixels.
struct PagePlace {
  int left = 0, top = 0, factor = 1;
  friend constexpr bool operator==(const PagePlace&, const PagePlace&) = default;
};

// The picture enlarged by PrintFactor and centred on the page; where the
// page's and the picture's sizes differ by an odd number of pixels, the half
// pixel goes right and down. A page smaller than the picture cuts it evenly
// on both sides.
[[nodiscard]] constexpr PagePlace PlaceOnPage(PixelSize page, PixelSize picture) noexcept {
  const int factor = PrintFactor(page, picture);
  // Halved rounding down, also below zero.
  const auto half = [](int length) { return length >= 0 ? length / 2 : -((1 - length) / 2); };
  return {half(page.width - picture.width * factor), half(page.height - picture.height * factor), factor};
}

}  // namespace crystal

// How large the picture is printed.
#pragma once

#include <algorithm>

#include "form.h"

namespace crystal::session {

// The largest whole factor by which the picture still fits the page, so that
// every pixel prints as a sharp square of device pixels of one size; never
// below 1, so a page smaller than the picture prints it pixel for pixel and
// cuts it rather than blurring it.
[[nodiscard]] constexpr int PrintFactor(form::Size page, form::Size picture) noexcept {
  if (picture.Width <= 0 || picture.Height <= 0) return 1;
  return std::max(1, std::min(page.Width / picture.Width, page.Height / picture.Height));
}

}  // namespace crystal::session

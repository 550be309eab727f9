#include "pixel_reach.h"

#include <algorithm>
#include <iterator>
#include <variant>

namespace crystal::fuzz {
namespace {

constexpr TColor kPenColors[] = {clGray, clRed, clBlue};

}  // namespace

PixelReach::PixelReach(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
  for (auto& counts : counts_) counts.assign(Index(width, height) + 1, 0);
}

std::size_t PixelReach::Index(std::int64_t x, std::int64_t y) const {
  return static_cast<std::size_t>(y * (width_ + 1) + x);
}

// Fills are white only and moves draw nothing.
void PixelReach::OnCall(const DrawCall& call) {
  if (const auto* line = std::get_if<DrawCall::LineTo>(&call.op)) {
    Add(call.pen, line->from.X, line->from.Y, line->to.X, line->to.Y);
  } else if (const auto* ellipse = std::get_if<DrawCall::Ellipse>(&call.op)) {
    Add(call.pen, ellipse->box.Left, ellipse->box.Top, ellipse->box.Right, ellipse->box.Bottom);
  }
}

// The box with corners (x1, y1) and (x2, y2), either way round, widened by
// the pen and one pixel more, cut to the raster.
void PixelReach::Add(const TPen& pen, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const auto* colour = std::find(std::begin(kPenColors), std::end(kPenColors), pen.Color());
  if (colour == std::end(kPenColors)) return;
  const std::int64_t margin = pen.Width() + 1;
  const auto clip = [](std::int64_t v, std::int64_t limit) { return std::clamp<std::int64_t>(v, 0, limit); };
  const std::int64_t left = clip(std::min(x1, x2) - margin, width_);
  const std::int64_t right = clip(std::max(x1, x2) + margin + 1, width_);
  const std::int64_t top = clip(std::min(y1, y2) - margin, height_);
  const std::int64_t bottom = clip(std::max(y1, y2) + margin + 1, height_);
  if (left >= right || top >= bottom) return;
  std::vector<std::int32_t>& counts = counts_[colour - std::begin(kPenColors)];
  ++counts[Index(left, top)];
  --counts[Index(right, top)];
  --counts[Index(left, bottom)];
  ++counts[Index(right, bottom)];
}

bool PixelReach::Covers(const Raster& raster) {
  // Summed up, each count says how many boxes of its colour hold the pixel:
  // along the row, plus the row above, already summed.
  const auto stride = static_cast<std::size_t>(width_) + 1;
  for (auto& counts : counts_) {
    for (std::size_t y = 0; y <= static_cast<std::size_t>(height_); ++y) {
      std::int32_t* row = counts.data() + y * stride;
      const std::int32_t* above = y > 0 ? row - stride : nullptr;
      std::int32_t run = 0;
      for (std::size_t x = 0; x < stride; ++x) {
        run += row[x];
        row[x] = above != nullptr ? run + above[x] : run;
      }
    }
  }
  const std::uint32_t* pixel = raster.Data();
  for (std::int64_t y = 0; y < height_; ++y) {
    for (std::int64_t x = 0; x < width_; ++x, ++pixel) {
      if (*pixel == ToRgb32(clWhite)) continue;
      const auto* colour =
          std::find_if(std::begin(kPenColors), std::end(kPenColors), [&](TColor c) { return ToRgb32(c) == *pixel; });
      if (colour == std::end(kPenColors) || counts_[colour - std::begin(kPenColors)][Index(x, y)] <= 0) return false;
    }
  }
  return true;
}

}  // namespace crystal::fuzz

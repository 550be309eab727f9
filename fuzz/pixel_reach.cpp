#include "fuzz/pixel_reach.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <variant>

namespace crystal::fuzz {
namespace {

constexpr TColor kPenColors[] = {clGray, clRed, clBlue};

// The first pixel of [first, last) that is not white, else `last`.
// Like SumUp, it runs over whole rasters and extents at every run, and only
// over the memory of the raster or of the counts, by the ranges' making: it
// goes without the sanitizers' checks at each element, which would cost more
// than most runs' drawing.
#define CRYSTAL_UNCHECKED_LOOP __attribute__((no_sanitize("address", "undefined")))

CRYSTAL_UNCHECKED_LOOP const std::uint32_t* FirstNotWhite(const std::uint32_t* first, const std::uint32_t* last) {
  const std::uint32_t white = ToRgb32(clWhite);
  // Whole blocks first, each tested at once, which the compiler can do in
  // vector registers; then pixel by pixel in the block that is not all white.
  constexpr std::ptrdiff_t kBlock = 64;
  while (last - first >= kBlock) {
    std::uint32_t differs = 0;
    for (std::ptrdiff_t k = 0; k < kBlock; ++k) differs |= first[k] ^ white;
    if (differs != 0) break;
    first += kBlock;
  }
  while (first != last && *first == white) ++first;
  return first;
}

}  // namespace

PixelReach::PixelReach(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
  for (Boxes& boxes : boxes_) boxes.counts.assign(Index(width, height) + 1, 0);
  Reset();
}

std::size_t PixelReach::Index(std::int64_t x, std::int64_t y) const {
  return static_cast<std::size_t>(y * (width_ + 1) + x);
}

// Clears only the extent the last run counted in, its far corners included.
void PixelReach::Reset() {
  for (Boxes& boxes : boxes_) {
    if (boxes.left < boxes.right) {
      const auto width = static_cast<std::size_t>(boxes.right - boxes.left + 1);
      for (std::int64_t y = boxes.top; y <= boxes.bottom; ++y) {
        std::memset(&boxes.counts[Index(boxes.left, y)], 0, width * sizeof(std::int32_t));
      }
    }
    boxes.left = boxes.top = boxes.right = boxes.bottom = 0;
  }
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
  Boxes& boxes = boxes_[colour - std::begin(kPenColors)];
  std::vector<std::int32_t>& counts = boxes.counts;
  ++counts[Index(left, top)];
  --counts[Index(right, top)];
  --counts[Index(left, bottom)];
  ++counts[Index(right, bottom)];
  if (boxes.left >= boxes.right) {
    boxes.left = left, boxes.top = top, boxes.right = right, boxes.bottom = bottom;
  } else {
    boxes.left = std::min(boxes.left, left), boxes.top = std::min(boxes.top, top);
    boxes.right = std::max(boxes.right, right), boxes.bottom = std::max(boxes.bottom, bottom);
  }
}

// Summed up, each count says how many boxes of its colour hold the pixel:
// along the row, plus the row above, already summed. Outside the extent every
// sum is zero, so only the extent is summed.
CRYSTAL_UNCHECKED_LOOP void PixelReach::SumUp(Boxes& boxes) const {
  const auto stride = static_cast<std::size_t>(width_) + 1;
  for (std::int64_t y = boxes.top; y < boxes.bottom; ++y) {
    std::int32_t* row = boxes.counts.data() + Index(0, y);
    const std::int32_t* above = y > boxes.top ? row - stride : nullptr;
    std::int32_t run = 0;
    for (std::int64_t x = boxes.left; x < boxes.right; ++x) {
      run += row[x];
      row[x] = above != nullptr ? run + above[x] : run;
    }
  }
}

bool PixelReach::Covers(const Raster& raster) {
  for (Boxes& boxes : boxes_) SumUp(boxes);
  const std::uint32_t* const pixels = raster.Data();
  const std::uint32_t* const end = pixels + static_cast<std::ptrdiff_t>(width_) * height_;
  for (const std::uint32_t* pixel = FirstNotWhite(pixels, end); pixel != end; pixel = FirstNotWhite(pixel + 1, end)) {
    const std::int64_t y = (pixel - pixels) / width_;
    const std::int64_t x = (pixel - pixels) % width_;
    const auto* colour =
        std::find_if(std::begin(kPenColors), std::end(kPenColors), [&](TColor c) { return ToRgb32(c) == *pixel; });
    if (colour == std::end(kPenColors)) return false;
    const Boxes& boxes = boxes_[colour - std::begin(kPenColors)];
    if (x < boxes.left || x >= boxes.right || y < boxes.top || y >= boxes.bottom || boxes.counts[Index(x, y)] <= 0) {
      return false;
    }
  }
  return true;
}

}  // namespace crystal::fuzz

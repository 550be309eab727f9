/*
 * Pixels lie row by row in one array, and a parallel bit set, 64 pixels to a word, records figure
 * or background under the same index. A new raster is white and all background. Cover is written
 * by index range, whole words at a time.
 */
#include "plotarea/raster.h"

#include <algorithm>
#include <cstddef>

namespace crystal {

void TPen::SetWidth(std::int32_t width) noexcept {
  // A negative width is ignored and the old one stays; 0 is accepted.
  if (width >= 0) width_ = width;
}

Raster::Raster(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ToRgb32(clWhite)),
      figures_((pixels_.size() + 63) / 64, 0) {}

std::size_t Raster::IndexOf(std::int32_t x, std::int32_t y) const noexcept {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

std::uint32_t Raster::Pixel(std::int32_t x, std::int32_t y) const { return pixels_.at(IndexOf(x, y)); }

// Unlike Pixel, this does no bounds check, so the caller must pass a position on the raster.
Cover Raster::CoverOf(std::int32_t x, std::int32_t y) const noexcept {
  const std::size_t i = IndexOf(x, y);
  return (figures_[i / 64] >> (i % 64) & 1) != 0 ? Cover::Figure : Cover::Background;
}

void Raster::SetCover(std::int32_t y, std::int32_t x0, std::int32_t x1, Cover cover) noexcept {
  if (x0 < x1) SetCover(IndexOf(x0, y), IndexOf(x1, y), cover);
}

void Raster::SetCover(std::size_t first, std::size_t last, Cover cover) noexcept {
  if (first >= last) return;
  const std::size_t firstWord = first / 64, lastWord = (last - 1) / 64;
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  // Masks for the end words: for 70..129 (last = 130), head keeps bits 6 and up of word 1, tail
  // bits 0 and 1 of word 2.
  const std::uint64_t head = kAll << (first % 64), tail = kAll >> (63 - (last - 1) % 64);
  const auto mark = [cover](std::uint64_t& word, std::uint64_t bits) {
    word = cover == Cover::Figure ? word | bits : word & ~bits;
  };
  if (firstWord == lastWord) {
    mark(figures_[firstWord], head & tail);
    return;
  }
  mark(figures_[firstWord], head);
  for (std::size_t word = firstWord + 1; word < lastWord; ++word) mark(figures_[word], kAll);
  mark(figures_[lastWord], tail);
}

}  // namespace crystal

/*
 * Hands out raster rows one at a time, either straight from the raster's memory or built in one
 * buffer that the next call overwrites.
 */
#include "picture/saved_rows.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace crystal {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

}  // namespace

void CheckZoom(int zoom) {
  if (zoom < kMinZoom || zoom > kMaxZoom) throw std::invalid_argument("zoom outside 1..8");
}

SavedRows::SavedRows(const Raster& raster, const PictureOptions& options)
    : raster_(&raster), zoom_(options.zoom), transparent_(options.transparentBackground) {
  // Checked before the buffer is sized: a negative zoom would cast to an enormous length.
  CheckZoom(zoom_);
  if (zoom_ != 1 || transparent_) row_.resize(static_cast<std::size_t>(Width()));
}

const std::uint32_t* SavedRows::Row(std::int32_t y) noexcept {
  const std::uint32_t* source = raster_->Data() + std::ptrdiff_t{y} * raster_->Width();
  if (row_.empty()) return source;
  std::uint32_t* out = row_.data();
  for (std::int32_t x = 0; x < raster_->Width(); ++x, out += zoom_) {
    const bool clear = transparent_ && raster_->CoverOf(x, y) == Cover::Background;
    // Only the alpha byte is cleared, so 0xFFFFFFFF becomes 0x00FFFFFF, written three times at
    // zoom 3.
    std::fill_n(out, zoom_, clear ? source[x] & ~kOpaque : source[x]);
  }
  return row_.data();
}

}  // namespace crystal

#include "saved_rows.h"

#include <algorithm>
#include <cstddef>

namespace crystal {

SavedRows::SavedRows(const Raster& raster, const PictureOptions& options) : raster_(&raster), zoom_(options.zoom) {
  if (zoom_ != 1) row_.resize(static_cast<std::size_t>(Width()));
}

const std::uint32_t* SavedRows::Row(std::int32_t y) {
  const std::uint32_t* source = raster_->Data() + std::ptrdiff_t{y} * raster_->Width();
  if (row_.empty()) return source;
  std::uint32_t* out = row_.data();
  for (std::int32_t x = 0; x < raster_->Width(); ++x, out += zoom_) std::fill_n(out, zoom_, source[x]);
  return row_.data();
}

}  // namespace crystal

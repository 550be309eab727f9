// The rows of a saved picture, made from the area's raster one at a time:
// each pixel repeated `zoom` times across (the encoder writes each row
// `zoom` times down), so that a picture of any zoom never needs more memory
// than one of its rows; with a transparent background, the pixels no figure
// covers are left clear. Both PNG encoders read the picture through here.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/picture_file.h"

namespace crystal {

// Throws std::invalid_argument when `zoom` is outside kMinZoom..kMaxZoom.
void CheckZoom(int zoom);

class SavedRows {
 public:
  // Throws as CheckZoom does; the raster outlives this.
  SavedRows(const Raster& raster, const PictureOptions& options);

  [[nodiscard]] std::int32_t Width() const noexcept { return raster_->Width() * zoom_; }
  [[nodiscard]] std::int32_t Height() const noexcept { return raster_->Height() * zoom_; }
  [[nodiscard]] std::int32_t SourceHeight() const noexcept { return raster_->Height(); }
  [[nodiscard]] int Zoom() const noexcept { return zoom_; }
  [[nodiscard]] bool Transparent() const noexcept { return transparent_; }

  // Row `y` of the raster as `Width()` 0xAARRGGBB words, valid until the
  // next call: opaque, or with a transparent background clear white
  // (0x00FFFFFF) where the background shows.
  [[nodiscard]] const std::uint32_t* Row(std::int32_t y) noexcept;

 private:
  const Raster* raster_;
  int zoom_;
  bool transparent_;
  std::vector<std::uint32_t> row_;  // empty when the raster's own rows serve
};

}  // namespace crystal

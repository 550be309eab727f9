// The picture as the Windows clipboard's device-independent bitmap (CF_DIB),
// which every program there pastes. Plain bytes, built on any system.
#pragma once

#include <string>

#include "raster.h"

namespace crystal::session {

inline constexpr int kDibHeaderSize = 40;  // BITMAPINFOHEADER

// A BITMAPINFOHEADER (uncompressed, 32 bits a pixel, the rows bottom-up, as
// a positive height says) followed by the rows, each pixel as the bytes
// blue, green, red and 255: the raster pixel for pixel.
[[nodiscard]] std::string DeviceIndependentBitmap(const Raster& raster);

}  // namespace crystal::session

// The pixel rules of the plot area's figures, Windows GDI's to the pixel.
// Every function clips to the raster first and does its geometry in 64-bit
// integers, so any 32-bit coordinates are safe and the cost depends on the
// visible part of the figure only.
#pragma once

#include <cstdint>

#include "plot_area.h"

namespace crystal::raster {

// Columns Left..Right-1, rows Top..Bottom-1.
void FillRect(Raster& r, const TRect& rect, std::uint32_t rgb);

// A solid line with the pen from `from` to `to`, ends included as GDI has them.
void Line(Raster& r, TPoint from, TPoint to, const TPen& pen);

// Interior with the brush colour, then the outline with the pen.
void Ellipse(Raster& r, const TRect& box, const TPen& pen, std::uint32_t brushRgb);

}  // namespace crystal::raster

// Lines of the plot area's two pens. Everything is cut to the raster first: the
// cost follows the visible rows and columns, whatever the end points.
#pragma once

#include <array>

#include "plotarea/span_painter.h"

namespace crystal::raster::detail {

// The 1-pixel pen: a Bresenham line from `from` up to, not including, `to`.
void ThinLine(const SpanPainter& painter, Point64 from, Point64 to);

// The 2-pixel pen: the stroke of the segment with a dot at each end.
void WideLine(const SpanPainter& painter, Point64 from, Point64 to);

// A convex polygon under the polygon rule of GDI's regions: an edge counts on
// the rows from its upper end to the row above its lower end, a row holds the
// columns from the left edge's crossing to the right edge's, both rounded up,
// the right one excluded.
using Quad = std::array<Point64, 4>;
void FillConvexQuad(const SpanPainter& painter, const Quad& quad);

}  // namespace crystal::raster::detail

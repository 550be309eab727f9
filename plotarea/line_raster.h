// Lines of the plot area's two pens, and the pieces of the 2-pixel pen that
// the ellipse's outline shares. Everything is cut to the raster first: the
// cost follows the visible rows and columns, whatever the end points.
#pragma once

#include <array>

#include "span_painter.h"

namespace crystal::raster::detail {

// The 1-pixel pen: a Bresenham line from `from` up to, not including, `to`.
void ThinLine(const SpanPainter& painter, Point64 from, Point64 to);

// The 2-pixel pen: the stroke of the segment with a dot at each end.
void WideLine(const SpanPainter& painter, Point64 from, Point64 to);

// The 2-pixel pen's round cap and join: the 2 x 2 block up and left of `at`.
void PenDot(const SpanPainter& painter, Point64 at);

// The 2-pixel pen's stroke of one segment without its caps; nothing for a
// segment of length 0.
void WideSegmentBody(const SpanPainter& painter, Point64 from, Point64 to);

// A convex polygon under the polygon rule of GDI's regions: an edge counts on
// the rows from its upper end to the row above its lower end, a row holds the
// columns from the left edge's crossing to the right edge's, both rounded up,
// the right one excluded.
using Quad = std::array<Point64, 4>;
void FillConvexQuad(const SpanPainter& painter, const Quad& quad);

// Slow forms that walk every pixel or row of the figure, clipped pixel by
// pixel; the tests hold the fast forms against them.
namespace reference {
void ThinLine(const SpanPainter& painter, Point64 from, Point64 to);
void FillConvexQuad(const SpanPainter& painter, const Quad& quad);
}  // namespace reference

}  // namespace crystal::raster::detail

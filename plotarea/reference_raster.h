// The pixel rules of rasterizer.h read a second time, slowly and plainly:
// every figure walked pixel by pixel or row by row over its whole extent,
// each clipped at the last moment, sharing no step with the fast forms. The
// tests hold the fast forms against these on seeded random figures, so the
// two readings of the rules check each other.
#pragma once

#include <cstdint>
#include <vector>

#include "plotarea/ellipse_raster.h"
#include "plotarea/line_raster.h"
#include "plotarea/span_painter.h"

namespace crystal::raster::reference {

using detail::ArcRow;
using detail::Box;
using detail::Point64;
using detail::Quad;
using detail::SpanPainter;

// The 1-pixel pen's line: the pixel nearest the exact line on each step of
// the major axis, from `from` up to, not including, `to`.
void ThinLine(const SpanPainter& painter, Point64 from, Point64 to);

// The convex polygon under GDI's polygon rule, every row of it.
void FillConvexQuad(const SpanPainter& painter, const Quad& quad);

// The 2-pixel pen's line: both end dots and the parallelogram between them.
void WideLine(const SpanPainter& painter, Point64 from, Point64 to);

// The quarter arc of a width x height box (both at least 3), by the midpoint
// walk that tests both of its moves afresh at every step.
[[nodiscard]] std::vector<ArcRow> TraceQuarterArc(std::int64_t width, std::int64_t height);

// The ellipse: the whole outline path traced point by point, the rows between
// its outermost pixels filled, and the path stroked segment by segment.
void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen);

}  // namespace crystal::raster::reference

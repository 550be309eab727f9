#include "plotarea/line_raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "plotarea/wide_math.h"

namespace crystal::raster::detail {

namespace {

// A 1-pixel pen's straight line: the rectangle GDI fills for it, the end point
// left out.
bool StraightThinLine(const SpanPainter& painter, Point64 from, Point64 to) {
  if (from.y == to.y) {
    const HalfOpen columns = OrderedRange(from.x, to.x);
    painter.Row(from.y, columns.from, columns.to);
    return true;
  }
  if (from.x == to.x) {
    const HalfOpen rows = OrderedRange(from.y, to.y);
    painter.Block(from.x, rows.from, from.x + 1, rows.to);
    return true;
  }
  return false;
}

// Bresenham's walk as GDI sets it up for a slanted line: one pixel per step
// along the major axis (y on exact diagonals), the minor axis advanced when the
// error term plus the bias turns positive. The bias is 1 where the minor axis
// runs backwards, which decides the ties.
struct Walk {
  bool xMajor;
  std::int64_t major0, minor0;
  std::int64_t dMajor, dMinor;  // absolute
  std::int64_t sMajor, sMinor;  // +1 or -1
  std::int64_t bias;

  explicit Walk(Point64 from, Point64 to) {
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    xMajor = std::abs(dx) > std::abs(dy);
    major0 = xMajor ? from.x : from.y;
    minor0 = xMajor ? from.y : from.x;
    const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    dMajor = std::abs(major);
    dMinor = std::abs(minor);
    sMajor = major > 0 ? 1 : -1;
    sMinor = minor > 0 ? 1 : -1;
    bias = minor < 0 ? 1 : 0;
  }

  // The walk's state in closed form, so that a line cut to the raster starts
  // at its first visible step without walking the steps before it.
  //
  // Having painted step m at minor offset n, the walk's error is
  //   err(m, n) = 2 (m + 1) dMinor - (2n + 1) dMajor,
  // 2 dMajor times the amount by which the exact line at step m + 1 lies
  // beyond the midpoint n + 1/2 between the two candidate pixels. The walk
  // starts with err(0, 0) = 2 dMinor - dMajor, and each step adds 2 dMinor
  // (m grows), less 2 dMajor when it also advances the minor axis (n grows),
  // which it does when err + bias > 0. So the offset at step m is the
  // smallest n with err(m - 1, n) + bias <= 0:
  //   2 m dMinor - (2n + 1) dMajor + bias <= 0
  //   n >= (2 m dMinor + bias - dMajor) / (2 dMajor),
  // rounded up. The products need 128 bits for 32-bit end points.
  [[nodiscard]] std::int64_t MinorOffset(std::int64_t m) const {
    return static_cast<std::int64_t>(CeilDiv(Int128{2} * m * dMinor + bias - dMajor, Int128{2} * dMajor));
  }
  [[nodiscard]] std::int64_t Error(std::int64_t m, std::int64_t n) const {
    return static_cast<std::int64_t>(Int128{2} * dMinor - dMajor + Int128{2} * m * dMinor - Int128{2} * n * dMajor);
  }
  [[nodiscard]] Point64 At(std::int64_t m, std::int64_t n) const {
    const std::int64_t major = major0 + sMajor * m, minor = minor0 + sMinor * n;
    return xMajor ? Point64{major, minor} : Point64{minor, major};
  }

  // Paints steps first..last, starting from the state after `first` steps.
  void Paint(const SpanPainter& painter, std::int64_t first, std::int64_t last) const {
    std::int64_t n = MinorOffset(first);
    std::int64_t err = Error(first, n);
    for (std::int64_t m = first; m <= last; ++m) {
      const Point64 p = At(m, n);
      painter.Pixel(p.x, p.y);
      if (err + bias > 0) {
        ++n;
        err += 2 * (dMinor - dMajor);
      } else {
        err += 2 * dMinor;
      }
    }
  }
};

// The x of an edge on successive rows, rounded up, stepped without division.
//
// With dy = bottom.y - top.y and dx = bottom.x - top.x, the edge crosses row y
// at top.x + rise / dy, rise = (y - top.y) dx; the walker holds the rounded-up
// offset = ceil(rise / dy) and deficit = offset dy - rise, 0 <= deficit < dy.
// One row down, rise grows by dx = step dy + stepRest (step = floor(dx / dy),
// 0 <= stepRest < dy), so offset dy - rise loses stepRest once offset has grown
// by step: the deficit stays in range after subtracting stepRest, or it fell
// below 0 by less than dy and one more column (adding dy back) restores it.
class EdgeWalker {
 public:
  EdgeWalker() = default;  // an unused slot of a quad's edges
  // The edge from `top` down to `bottom` (top.y < bottom.y), placed on row y.
  EdgeWalker(Point64 top, Point64 bottom, std::int64_t y)
      : dy_(bottom.y - top.y),
        step_(static_cast<std::int64_t>(FloorDiv(bottom.x - top.x, dy_))),
        stepRest_(bottom.x - top.x - step_ * dy_) {
    const Int128 rise = Int128{y - top.y} * (bottom.x - top.x);
    const Int128 offset = CeilDiv(rise, dy_);
    x_ = top.x + static_cast<std::int64_t>(offset);
    deficit_ = static_cast<std::int64_t>(offset * dy_ - rise);
  }

  [[nodiscard]] std::int64_t X() const noexcept { return x_; }

  void Next() noexcept {
    x_ += step_;
    deficit_ -= stepRest_;
    if (deficit_ < 0) {
      ++x_;
      deficit_ += dy_;
    }
  }

 private:
  std::int64_t dy_ = 1, step_ = 0, stepRest_ = 0;
  std::int64_t x_ = 0, deficit_ = 0;  // x * dy - deficit is the exact crossing times dy
};

struct Edge {
  Point64 top, bottom;
};

// The quad's edges that cross rows, each from its upper to its lower end;
// kept in place, as a figure's drawing allocates nothing.
struct RowEdges {
  explicit RowEdges(const Quad& quad) {
    for (std::size_t k = 0; k < quad.size(); ++k) {
      Point64 a = quad[k], b = quad[(k + 1) % quad.size()];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      edges[count++] = Edge{a, b};
    }
  }
  [[nodiscard]] const Edge* begin() const noexcept { return edges.data(); }
  [[nodiscard]] const Edge* end() const noexcept { return edges.data() + count; }

  std::array<Edge, 4> edges{};
  std::size_t count = 0;
};

std::pair<std::int64_t, std::int64_t> RowRange(const Quad& quad) {
  const auto [lo, hi] = std::minmax_element(quad.begin(), quad.end(), [](Point64 a, Point64 b) { return a.y < b.y; });
  return {lo->y, hi->y};
}

// Diagonal segment of the 2-pixel pen: the parallelogram GDI builds from the
// pen's two half widths across the segment. Rounded, the wide half is 1 pixel
// on both axes; the narrow half is 1 pixel on an axis when the segment's
// extent on the other axis is at least half its length (3 d^2 >= e^2; never
// equal for integers).
Quad DiagonalBody(Point64 from, Point64 to) {
  const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
  Point64 narrow{Square(dy) * 3 > Square(dx) ? 1 : 0, Square(dx) * 3 > Square(dy) ? 1 : 0};
  Point64 wide{1, 1};
  if (dx < 0) {
    narrow.y = -narrow.y;
    wide.y = -wide.y;
  }
  if (dy < 0) {
    std::swap(narrow, wide);
    narrow.x = -narrow.x;
    wide.x = -wide.x;
  }
  return {{{from.x - narrow.x, from.y + narrow.y},
           {from.x + wide.x, from.y - wide.y},
           {to.x + wide.x, to.y - wide.y},
           {to.x - narrow.x, to.y + narrow.y}}};
}

// The 2-pixel pen's round cap: the 2 x 2 block up and left of `at`.
void PenDot(const SpanPainter& painter, Point64 at) { painter.Block(at.x - 1, at.y - 1, at.x + 1, at.y + 1); }

// The 2-pixel pen's stroke of one segment without its caps; nothing for a
// segment of length 0.
void WideSegmentBody(const SpanPainter& painter, Point64 from, Point64 to) {
  if (from == to) return;
  if (from.y == to.y) {
    painter.Block(std::min(from.x, to.x), from.y - 1, std::max(from.x, to.x), from.y + 1);
  } else if (from.x == to.x) {
    painter.Block(from.x - 1, std::min(from.y, to.y), from.x + 1, std::max(from.y, to.y));
  } else {
    FillConvexQuad(painter, DiagonalBody(from, to));
  }
}

}  // namespace

void ThinLine(const SpanPainter& painter, Point64 from, Point64 to) {
  if (StraightThinLine(painter, from, to)) return;
  const Walk walk(from, to);
  // Only the steps whose major coordinate lies on the raster.
  const std::int64_t extent = walk.xMajor ? painter.Width() : painter.Height();
  std::int64_t first = walk.sMajor > 0 ? -walk.major0 : walk.major0 - (extent - 1);
  std::int64_t last = walk.sMajor > 0 ? extent - 1 - walk.major0 : walk.major0;
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, walk.dMajor - 1);
  if (first <= last) walk.Paint(painter, first, last);
}

void WideLine(const SpanPainter& painter, Point64 from, Point64 to) {
  PenDot(painter, from);
  PenDot(painter, to);
  WideSegmentBody(painter, from, to);
}

void FillConvexQuad(const SpanPainter& painter, const Quad& quad) {
  const auto [top, bottom] = RowRange(quad);
  const std::int64_t first = std::max<std::int64_t>(top, 0);
  const std::int64_t end = std::min(bottom, painter.Height());
  const RowEdges edges(quad);
  std::array<EdgeWalker, 4> walkers;
  for (std::size_t k = 0; k < edges.count; ++k) {
    const Edge& e = edges.edges[k];
    walkers[k] = EdgeWalker(e.top, e.bottom, std::max(e.top.y, first));
  }
  for (std::int64_t y = first; y < end; ++y) {
    std::int64_t left = INT64_MAX, right = INT64_MIN;
    for (std::size_t k = 0; k < edges.count; ++k) {
      const Edge& e = edges.edges[k];
      if (y < e.top.y || y >= e.bottom.y) continue;
      left = std::min(left, walkers[k].X());
      right = std::max(right, walkers[k].X());
      walkers[k].Next();
    }
    if (left < right) painter.Row(y, left, right);
  }
}

}  // namespace crystal::raster::detail

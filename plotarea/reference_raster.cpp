#include "plotarea/reference_raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "plotarea/wide_math.h"

namespace crystal::raster::reference {
namespace {

using detail::Int128;

// a / b rounded up, for b > 0.
Int128 Ceiling(Int128 a, Int128 b) { return a / b + (a % b != 0 && a > 0 ? 1 : 0); }

// The 2 x 2 block up and left of `at`: the 2-pixel pen's dot.
void Dot(const SpanPainter& painter, Point64 at) { painter.Block(at.x - 1, at.y - 1, at.x + 1, at.y + 1); }

// The slanted segment's parallelogram. The pen's half width of 1 is set off
// across the segment to both sides: on the side towards smaller x as the unit
// normal rounded to whole pixels (a component rounds to 1 when its square
// exceeds a quarter, 4 d^2 > dx^2 + dy^2), on the side towards larger x by
// one whole pixel on both axes.
Quad SlantedBody(Point64 from, Point64 to) {
  const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
  const Int128 lengthSquared = Int128{dx} * dx + Int128{dy} * dy;
  // The normal pointing towards larger x: (|dy|, -dx * sign(dy)).
  const std::int64_t normalY = dy > 0 ? -dx : dx;
  const std::int64_t ySign = normalY > 0 ? 1 : -1;
  const std::int64_t roundedX = 4 * Int128{dy} * dy > lengthSquared ? 1 : 0;
  const std::int64_t roundedY = 4 * Int128{dx} * dx > lengthSquared ? 1 : 0;
  const Point64 left{-roundedX, -ySign * roundedY}, right{1, ySign};
  return {{{from.x + left.x, from.y + left.y},
           {from.x + right.x, from.y + right.y},
           {to.x + right.x, to.y + right.y},
           {to.x + left.x, to.y + left.y}}};
}

// The moves of the quarter arc's midpoint walk at column offset i and row j,
// with a = width - 1, b = height - 1, p = b mod 2.
struct ArcTests {
  Int128 a, b, p;
  [[nodiscard]] bool MovesIn(Int128 i, Int128 j) const {
    return b * b * Squared(2 * i + 1 - a) + a * a * Squared(2 * j + 2 + p) >= b * b * (a * a - 1);
  }
  [[nodiscard]] bool MovesUp(Int128 i, Int128 j) const {
    return b * b * Squared(2 * i + 2 - a) + a * a * (Squared(2 * j + 1 + p) + 1) <= a * a * b * b;
  }
  static Int128 Squared(Int128 v) { return v * v; }
};

// The outline path of an ellipse of at least 3 x 3, all four quarters.
std::vector<Point64> ClosedPath(const Box& box) {
  const std::vector<ArcRow> arc = reference::TraceQuarterArc(box.Width(), box.Height());
  const std::int64_t upperMiddle = box.top + (box.Height() - 1) / 2;
  std::vector<Point64> path;
  // A large box's path runs to millions of points: made in place, not
  // copied over as it grows.
  std::size_t quarter = 0;
  for (const ArcRow& row : arc) quarter += static_cast<std::size_t>(row.last - row.first + 1);
  path.reserve(4 * quarter);
  for (std::size_t j = 0; j < arc.size(); ++j) {
    for (std::int64_t i = arc[j].first; i <= arc[j].last; ++i) {
      path.push_back(Point64{box.right - 1 - i, upperMiddle - static_cast<std::int64_t>(j)});
    }
  }
  // Mirrored left to right, then top to bottom, each half walked back.
  for (std::size_t k = path.size(); k-- > 0;) path.push_back(Point64{box.left + box.right - 1 - path[k].x, path[k].y});
  for (std::size_t k = path.size(); k-- > 0;) path.push_back(Point64{path[k].x, box.top + box.bottom - 1 - path[k].y});
  return path;
}

}  // namespace

void ThinLine(const SpanPainter& painter, Point64 from, Point64 to) {
  const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
  const bool xMajor = std::abs(dx) > std::abs(dy);
  const std::int64_t steps = xMajor ? std::abs(dx) : std::abs(dy);
  const std::int64_t minorSpan = xMajor ? std::abs(dy) : std::abs(dx);
  const bool minorForward = (xMajor ? dy : dx) > 0;
  const std::int64_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  for (std::int64_t m = 0; m < steps; ++m) {
    // m * minorSpan / steps to the nearest whole pixel; an exact half goes
    // towards the start when the minor axis runs forward, else to the end.
    const Int128 twiceAndHalf = Int128{2} * m * minorSpan + steps;
    auto n = static_cast<std::int64_t>(twiceAndHalf / (Int128{2} * steps));
    if (minorForward && twiceAndHalf % (Int128{2} * steps) == 0) --n;
    const std::int64_t along = xMajor ? m : n, across = xMajor ? n : m;
    painter.Pixel(from.x + sx * along, from.y + sy * across);
  }
}

void FillConvexQuad(const SpanPainter& painter, const Quad& quad) {
  const auto [top, bottom] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
  for (std::int64_t y = top; y < bottom; ++y) {
    std::int64_t left = INT64_MAX, right = INT64_MIN;
    for (std::size_t k = 0; k < quad.size(); ++k) {
      Point64 upper = quad[k], lower = quad[(k + 1) % quad.size()];
      if (upper.y > lower.y) std::swap(upper, lower);
      if (y < upper.y || y >= lower.y) continue;  // the edge counts from its upper row to above its lower one
      const Int128 rise = Int128{y - upper.y} * (lower.x - upper.x);
      const auto x = upper.x + static_cast<std::int64_t>(Ceiling(rise, lower.y - upper.y));
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left < right) painter.Row(y, left, right);
  }
}

void WideLine(const SpanPainter& painter, Point64 from, Point64 to) {
  Dot(painter, from);
  Dot(painter, to);
  if (from == to) return;
  if (from.y == to.y) {
    painter.Block(std::min(from.x, to.x), from.y - 1, std::max(from.x, to.x), from.y + 1);
  } else if (from.x == to.x) {
    painter.Block(from.x - 1, std::min(from.y, to.y), from.x + 1, std::max(from.y, to.y));
  } else {
    reference::FillConvexQuad(painter, SlantedBody(from, to));
  }
}

std::vector<ArcRow> TraceQuarterArc(std::int64_t width, std::int64_t height) {
  const ArcTests tests{width - 1, height - 1, (height - 1) % 2};
  const std::int64_t lastColumn = (width - 1) - width / 2;
  std::vector<ArcRow> rows;
  std::int64_t i = 0, j = 0;
  while (i <= lastColumn) {
    ArcRow row{i, i, false};
    while (i <= lastColumn) {
      row.last = i;
      const bool in = tests.MovesIn(i, j), up = tests.MovesUp(i, j);  // both before either move
      if (in) ++i;
      if (up) {
        ++j;
        row.diagonalToNext = in && i <= lastColumn;
        break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen) {
  if (box.Width() == 0 || box.Height() == 0) return;
  if (box.Width() <= 2 || box.Height() <= 2) {
    // Drawn as a rectangle over the whole box; the 1-pixel pen's path round a
    // 1 x 1 box has only sides of length 0.
    if (!widePen && box.Width() == 1 && box.Height() == 1) return;
    const std::int64_t grow = widePen ? 1 : 0;
    pen.Block(box.left - grow, box.top - grow, box.right, box.bottom);
    return;
  }
  const std::vector<Point64> path = ClosedPath(box);
  // Each raster row's outermost pixels of the path.
  std::vector<std::pair<std::int64_t, std::int64_t>> extents(static_cast<std::size_t>(brush.Height()),
                                                             {INT64_MAX, INT64_MIN});
  for (const Point64& p : path) {
    if (!brush.RowVisible(p.y)) continue;
    auto& [left, right] = extents[static_cast<std::size_t>(p.y)];
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  for (std::int64_t y = 0; y < brush.Height(); ++y) {
    const auto [left, right] = extents[static_cast<std::size_t>(y)];
    if (left <= right) brush.Row(y, left, right + 1);
  }
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (widePen) {
      reference::WideLine(pen, path[k], path[(k + 1) % path.size()]);
    } else {
      pen.Pixel(path[k].x, path[k].y);
    }
  }
}

}  // namespace crystal::raster::reference

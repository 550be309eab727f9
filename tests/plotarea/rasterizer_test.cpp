// The rasterizer's fast forms, which work on the visible rows only, against
// slow forms that walk every pixel of the figure, and its behaviour at the
// ends of the 32-bit range, where no reference renderer can follow.
#include "plotarea/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "plotarea/ellipse_raster.h"
#include "plotarea/line_raster.h"
#include "plotarea/plot_area.h"
#include "plotarea/reference_raster.h"

namespace crystal::raster {
namespace {

using detail::Point64;
using detail::SpanPainter;

constexpr std::uint32_t kPen = 0xFF0000FF, kBrush = 0xFFFFFFFF, kGround = 0xFF00FF00;
constexpr std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;

Raster Ground(std::int32_t width, std::int32_t height) {
  Raster r(width, height);
  std::fill(r.Data(), r.Data() + width * height, kGround);
  return r;
}

using Draw = std::function<void(const SpanPainter& pen, const SpanPainter& brush)>;

// Draws both ways on a small raster and reports the first differing pixel;
// returns how many pixels the pen painted.
std::size_t ExpectSamePixels(const Draw& fast, const Draw& slow, const std::string& what) {
  Raster a = Ground(64, 48), b = Ground(64, 48);
  fast(SpanPainter(a, kPen), SpanPainter(a, kBrush));
  slow(SpanPainter(b, kPen), SpanPainter(b, kBrush));
  for (std::int32_t y = 0; y < 48; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") differs";
        return 0;
      }
    }
  }
  return static_cast<std::size_t>(std::count(a.Data(), a.Data() + 64 * 48, kPen));
}

std::int64_t Uniform(std::mt19937_64& random, std::int64_t lo, std::int64_t hi) {
  return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
}

using LineForm = void (*)(const SpanPainter&, Point64, Point64);

// Both pens' lines, short and long, at every slope, cut to the raster.
TEST(FastAgainstSlow, LinesCutToTheRaster) {
  const struct {
    const char* pen;
    LineForm fast, slow;
  } pens[] = {{"thin", detail::ThinLine, reference::ThinLine}, {"wide", detail::WideLine, reference::WideLine}};
  for (const auto& p : pens) {
    std::mt19937_64 random(1);
    for (int k = 0; k < 20000; ++k) {
      const Point64 from{Uniform(random, -300, 360), Uniform(random, -300, 340)};
      const Point64 to{Uniform(random, -300, 360), Uniform(random, -300, 340)};
      ExpectSamePixels([&](const SpanPainter& pen, const SpanPainter&) { p.fast(pen, from, to); },
                       [&](const SpanPainter& pen, const SpanPainter&) { p.slow(pen, from, to); },
                       std::string(p.pen) + " line " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                           std::to_string(to.x) + "," + std::to_string(to.y));
    }
  }
}

TEST(FastAgainstSlow, ParallelogramsCutToTheRaster) {
  std::mt19937_64 random(2);
  for (int k = 0; k < 20000; ++k) {
    const Point64 p{Uniform(random, -200, 260), Uniform(random, -200, 250)};
    const Point64 u{Uniform(random, -300, 300), Uniform(random, -300, 300)};
    const Point64 v{Uniform(random, -3, 3), Uniform(random, -3, 3)};
    const detail::Quad quad{{p, {p.x + u.x, p.y + u.y}, {p.x + u.x + v.x, p.y + u.y + v.y}, {p.x + v.x, p.y + v.y}}};
    ExpectSamePixels([&](const SpanPainter& pen, const SpanPainter&) { detail::FillConvexQuad(pen, quad); },
                     [&](const SpanPainter& pen, const SpanPainter&) { reference::FillConvexQuad(pen, quad); },
                     "quad " + std::to_string(k));
  }
}

std::optional<detail::ArcRow> RowOf(const std::vector<detail::ArcRow>& rows, std::int64_t j) {
  if (j < 0 || j >= static_cast<std::int64_t>(rows.size())) return std::nullopt;
  return rows[static_cast<std::size_t>(j)];
}

// The rows from `from` on, as a cursor started there gives them and as the
// closed form alone gives them (a cursor on a small box takes its steps).
void ExpectRowsFrom(const std::vector<detail::ArcRow>& traced, std::int64_t width, std::int64_t height,
                    std::int64_t from, std::int64_t count) {
  detail::ArcRowCursor cursor(width, height, from);
  const detail::QuarterArc arc(width, height);
  std::optional<std::int64_t> entry = arc.EntryOf(from);
  for (std::int64_t j = from; j < from + count; ++j, cursor.Advance()) {
    ASSERT_EQ(cursor.Row(), RowOf(traced, j)) << width << " x " << height << " from row " << from << ", row " << j;
    std::optional<detail::ArcRow> closed;
    if (entry && j <= arc.TopRow()) closed = arc.RowOf(j, *entry, entry);
    ASSERT_EQ(closed, RowOf(traced, j)) << width << " x " << height << " from row " << from << ", row " << j;
  }
}

TEST(FastAgainstSlow, QuarterArcRowsOfEverySmallBoxFromEveryRow) {
  for (std::int64_t h = 3; h <= 160; ++h) {
    for (std::int64_t w = 3; w <= 160; ++w) {
      const std::vector<detail::ArcRow> traced = reference::TraceQuarterArc(w, h);
      const std::int64_t top = h - 1 - h / 2;
      ExpectRowsFrom(traced, w, h, 0, top + 2);
      for (std::int64_t from = 1; from <= top + 1; ++from) ExpectRowsFrom(traced, w, h, from, 2);
    }
  }
}

// The angle of the arc's 45 degree point, where the walk keeps its history
// longest.
double DiagonalAngle(std::int64_t width, std::int64_t height) {
  return std::atan2(static_cast<double>(height), static_cast<double>(width));
}

// The closed form's start around the 45 degree point and the top, in boxes
// far larger than any lead-in, and where a narrow walk ends below the top.
TEST(FastAgainstSlow, QuarterArcRowsOfHugeBoxesFromAnyRow) {
  std::mt19937_64 random(6);
  for (int k = 0; k < 12; ++k) {
    const std::int64_t w = Uniform(random, 300000, 3000000), h = Uniform(random, 300000, 3000000);
    const std::vector<detail::ArcRow> traced = reference::TraceQuarterArc(w, h);
    const double diagonal = DiagonalAngle(w, h);
    const auto middle = static_cast<std::int64_t>(static_cast<double>(h) / 2 * std::sin(diagonal));
    for (std::int64_t from = middle - 300; from <= middle + 300; ++from) ExpectRowsFrom(traced, w, h, from, 2);
    const std::int64_t top = h - 1 - h / 2;
    for (std::int64_t from = top - 40; from <= top + 1; ++from) ExpectRowsFrom(traced, w, h, from, 2);
    for (int n = 0; n < 40; ++n) ExpectRowsFrom(traced, w, h, Uniform(random, 0, top), 3);
  }
  for (const std::int64_t w : {4, 7, 40, 301, 1500}) {
    const std::int64_t h = 2 * (w - 1) * (w - 1) + Uniform(random, 0, 100000) + 40000;
    const std::vector<detail::ArcRow> traced = reference::TraceQuarterArc(w, h);
    const auto end = static_cast<std::int64_t>(traced.size());
    for (std::int64_t from = end - w - 10; from <= end + 3; ++from) ExpectRowsFrom(traced, w, h, from, 3);
  }
}

TEST(FastAgainstSlow, QuarterArcRowsOfLargeBoxes) {
  std::mt19937_64 random(3);
  const auto expect = [](std::int64_t w, std::int64_t h) {
    const std::vector<detail::ArcRow> traced = reference::TraceQuarterArc(w, h);
    const std::int64_t top = h - 1 - h / 2;
    ExpectRowsFrom(traced, w, h, 0, top + 2);
    for (const std::int64_t from : {top / 3, top / 2, std::max<std::int64_t>(top - 3, 0)}) {
      ExpectRowsFrom(traced, w, h, from, 40);
    }
  };
  for (int k = 0; k < 300; ++k) expect(Uniform(random, 3, 30000), Uniform(random, 3, 30000));
  expect(2000003, 3);
  expect(3, 2000003);
  expect(1999999, 2000000);
}

// Boxes far larger than the raster, placed so that the raster sees the arc
// around the point at `angle` (0 is the right end of the middle row, pi/2
// the top of the box), a point pushed `outwards` pixels off the arc, where the
// raster only grazes it.
detail::Box BoxSeenAt(std::int64_t width, std::int64_t height, double angle, double outwards) {
  const double rx = static_cast<double>(width) / 2, ry = static_cast<double>(height) / 2;
  const double x = (rx + outwards) * std::cos(angle), y = (ry + outwards) * std::sin(angle);
  const auto left = static_cast<std::int64_t>(std::llround(32 - rx - x));
  const auto top = static_cast<std::int64_t>(std::llround(24 - ry + y));
  return detail::Box{left, top, left + width, top + height};
}

// Both pens; returns how many pixels the 1-pixel pen painted.
std::size_t ExpectSameEllipse(const detail::Box& box) {
  std::size_t painted = 0;
  for (const bool wide : {true, false}) {
    painted = ExpectSamePixels(
        [&](const SpanPainter& pen, const SpanPainter& brush) { detail::Ellipse(pen, brush, box, wide); },
        [&](const SpanPainter& pen, const SpanPainter& brush) { reference::Ellipse(pen, brush, box, wide); },
        "ellipse " + std::to_string(box.left) + "," + std::to_string(box.top) + "," + std::to_string(box.right) + "," +
            std::to_string(box.bottom) + (wide ? " wide" : " thin"));
  }
  return painted;
}

// The first visible row lies far from the middle row, so the walk's state
// there comes from the closed form, at the 45 degree point too.
TEST(FastAgainstSlow, LargeEllipsesSeenFarFromTheMiddleRow) {
  std::mt19937_64 random(5);
  const double right = std::acos(-1.0) / 2;
  for (int k = 0; k < 6; ++k) {
    const std::int64_t width = Uniform(random, 100000, 300000), height = Uniform(random, 100000, 300000);
    const double diagonal = DiagonalAngle(width, height);
    for (const double angle : {diagonal, 0.5 * diagonal, 0.1 + 0.9 * diagonal, 1.5}) {
      // In the quarter k mod 4, mirrored there.
      const double seen = right * (k % 4) + (k % 2 == 0 ? angle : right - angle);
      for (const double outwards : {0.0, 23.0}) {
        EXPECT_GT(ExpectSameEllipse(BoxSeenAt(width, height, seen, outwards)), 0u)
            << width << " x " << height << " at " << seen;
      }
    }
  }
}

// Boxes at least 2 (width - 1)^2 high: the walk ends below the top row.
TEST(FastAgainstSlow, TallNarrowEllipsesSeenWhereTheWalkEnds) {
  for (const std::int64_t width : {4, 5, 40, 301}) {
    const std::int64_t height = std::max<std::int64_t>(2 * (width - 1) * (width - 1), 60000) + width;
    const std::vector<detail::ArcRow> traced = reference::TraceQuarterArc(width, height);
    const std::int64_t end = static_cast<std::int64_t>(traced.size());
    for (const std::int64_t row : {end - 30, end - 1, end, end + 5}) {
      const std::int64_t top = 24 - (height - 1) / 2 + row;
      ExpectSameEllipse(detail::Box{10, top, 10 + width, top + height});
    }
  }
}

TEST(FastAgainstSlow, EllipsesCutToTheRaster) {
  std::mt19937_64 random(4);
  for (int k = 0; k < 6000; ++k) {
    const std::int64_t left = Uniform(random, -60, 90), top = Uniform(random, -60, 70);
    const detail::Box box{left, top, left + Uniform(random, 0, 120), top + Uniform(random, 0, 120)};
    for (const bool wide : {false, true}) {
      ExpectSamePixels(
          [&](const SpanPainter& pen, const SpanPainter& brush) { detail::Ellipse(pen, brush, box, wide); },
          [&](const SpanPainter& pen, const SpanPainter& brush) { reference::Ellipse(pen, brush, box, wide); },
          "ellipse " + std::to_string(box.left) + "," + std::to_string(box.top) + "," + std::to_string(box.right) +
              "," + std::to_string(box.bottom) + (wide ? " wide" : " thin"));
    }
  }
}

// Boxes wider than the raster with their sides at and just beyond its edges,
// seen from the top row to the bottom one: rows of interior alone, rows of
// outline and rows that paint nothing, each found without the arc's walk.
TEST(FastAgainstSlow, EllipsesWiderThanTheRasterAtItsSides) {
  for (std::int64_t left = -4; left <= 1; ++left) {
    for (std::int64_t right = 63; right <= 68; ++right) {
      for (const std::int64_t height : {3, 8, 51, 200, 2001}) {
        for (const std::int64_t top : {2 - height, -height / 2, std::int64_t{-5}, std::int64_t{20}, std::int64_t{46}}) {
          ExpectSameEllipse(detail::Box{left, top, right, top + height});
        }
      }
    }
  }
}

// Huge boxes whose arc passes outside the raster or around it, near and
// far: the raster shows nothing of them, or only their interior.
TEST(FastAgainstSlow, LargeEllipsesBesideOrAroundTheRaster) {
  std::mt19937_64 random(7);
  const double turn = 2 * std::acos(-1.0);
  for (int k = 0; k < 8; ++k) {
    const std::int64_t width = Uniform(random, 100000, 300000), height = Uniform(random, 100000, 300000);
    const double seen = turn * static_cast<double>(Uniform(random, 0, 999)) / 1000;
    for (const double outwards : {-300.0, -41.0, 41.0, 300.0}) {
      ExpectSameEllipse(BoxSeenAt(width, height, seen, outwards));
    }
  }
}

std::size_t CountColour(const Raster& r, std::uint32_t rgb) {
  return static_cast<std::size_t>(std::count(r.Data(), r.Data() + r.Width() * r.Height(), rgb));
}

TPen PenOfWidth(std::int32_t width) {
  TPen pen;
  pen.SetWidth(width);
  pen.SetColor(clRed);
  return pen;
}

// Boxes at the ends of the 32-bit range: the raster lies deep inside.
TEST(HugeFigures, EllipseAroundTheRasterFillsItWithTheBrush) {
  for (const TRect& box : {TRect{kMin, kMin, kMax, kMax}, TRect{kMax, kMax, kMin, kMin}}) {
    Raster r = Ground(kPlotAreaWidth, kPlotAreaHeight);
    Ellipse(r, box, PenOfWidth(2), kBrush);
    EXPECT_EQ(CountColour(r, ToRgb32(clWhite)), static_cast<std::size_t>(kPlotAreaWidth * kPlotAreaHeight));
  }
}

// The far side of a huge ellipse: each row of the outline is one run of the
// 2-pixel pen, next to the row above, and the interior lies to its left.
TEST(HugeFigures, EllipseEdgeCrossingTheRasterIsOneUnbrokenStroke) {
  Raster r = Ground(kPlotAreaWidth, kPlotAreaHeight);
  Ellipse(r, TRect{kMin, kMin + 300, 300, kMax - 200}, PenOfWidth(2), kBrush);
  std::int32_t previous = -1;
  for (std::int32_t y = 0; y < kPlotAreaHeight; ++y) {
    std::int32_t x = 0;
    while (x < kPlotAreaWidth && r.Pixel(x, y) == ToRgb32(clWhite)) ++x;
    std::int32_t end = x;
    while (end < kPlotAreaWidth && r.Pixel(end, y) == ToRgb32(clRed)) ++end;
    ASSERT_GT(x, 200) << "row " << y;
    ASSERT_GE(end - x, 2) << "row " << y;
    for (std::int32_t k = end; k < kPlotAreaWidth; ++k) {
      ASSERT_EQ(r.Pixel(k, y), kGround) << k << "," << y;
    }
    if (previous >= 0) {
      EXPECT_LE(std::abs(x - previous), 1) << "row " << y;
    }
    previous = x;
  }
}

// A line to the far corner leaves the plot origin along its slope.
TEST(HugeFigures, LineToTheFarCornerFollowsItsSlope) {
  for (const std::int32_t width : {1, 2}) {
    Raster r = Ground(kPlotAreaWidth, kPlotAreaHeight);
    Line(r, TPoint{336, 316}, TPoint{kMin, kMax}, PenOfWidth(width));
    std::size_t painted = 0;
    for (std::int32_t y = 0; y < kPlotAreaHeight; ++y) {
      for (std::int32_t x = 0; x < kPlotAreaWidth; ++x) {
        if (r.Pixel(x, y) != ToRgb32(clRed)) continue;
        ++painted;
        // Below and left of the origin, on the line x + y = 652 within the pen.
        EXPECT_LE(std::abs(x + y - 652), 2) << x << "," << y;
      }
    }
    EXPECT_GE(painted, static_cast<std::size_t>(259 * width)) << "width " << width;
  }
}

TEST(HugeFigures, FiguresWhollyOutsideChangeNothing) {
  Raster r = Ground(kPlotAreaWidth, kPlotAreaHeight);
  Line(r, TPoint{kMin, kMin}, TPoint{kMax, kMin}, PenOfWidth(2));
  Line(r, TPoint{kMin, kMax}, TPoint{kMax, kMax - 1}, PenOfWidth(1));
  Line(r, TPoint{-10, kMin}, TPoint{kMin, 700}, PenOfWidth(2));
  Ellipse(r, TRect{kMin, kMin, -2, kMax}, PenOfWidth(2), kBrush);
  Ellipse(r, TRect{634, 576, kMax, kMax}, PenOfWidth(2), kBrush);
  FillRect(r, TRect{kMin, kMin, kMax, -1}, kBrush);
  EXPECT_EQ(CountColour(r, kGround), static_cast<std::size_t>(kPlotAreaWidth * kPlotAreaHeight));
}

}  // namespace
}  // namespace crystal::raster

// The rasterizer's fast forms, which work on the visible rows only, against
// slow forms that walk every pixel of the figure, and its behaviour at the
// ends of the 32-bit range, where no reference renderer can follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "ellipse_raster.h"
#include "line_raster.h"
#include "plot_area.h"
#include "rasterizer.h"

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

// Draws both ways on a small raster and reports the first differing pixel.
void ExpectSamePixels(const Draw& fast, const Draw& slow, const std::string& what) {
  Raster a = Ground(64, 48), b = Ground(64, 48);
  fast(SpanPainter(a, kPen), SpanPainter(a, kBrush));
  slow(SpanPainter(b, kPen), SpanPainter(b, kBrush));
  for (std::int32_t y = 0; y < 48; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) {
        ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") differs";
        return;
      }
    }
  }
}

std::int64_t Uniform(std::mt19937_64& random, std::int64_t lo, std::int64_t hi) {
  return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
}

TEST(FastAgainstSlow, ThinLinesCutToTheRaster) {
  std::mt19937_64 random(1);
  for (int k = 0; k < 20000; ++k) {
    const Point64 from{Uniform(random, -300, 360), Uniform(random, -300, 340)};
    const Point64 to{Uniform(random, -300, 360), Uniform(random, -300, 340)};
    ExpectSamePixels([&](const SpanPainter& pen, const SpanPainter&) { detail::ThinLine(pen, from, to); },
                     [&](const SpanPainter& pen, const SpanPainter&) {
                       detail::reference::ThinLine(pen, from, to);
                     },
                     "line " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                         std::to_string(to.x) + "," + std::to_string(to.y));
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
                     [&](const SpanPainter& pen, const SpanPainter&) {
                       detail::reference::FillConvexQuad(pen, quad);
                     },
                     "quad " + std::to_string(k));
  }
}

std::optional<detail::ArcRow> RowOf(const std::vector<detail::ArcRow>& rows, std::int64_t j) {
  if (j < 0 || j >= static_cast<std::int64_t>(rows.size())) return std::nullopt;
  return rows[static_cast<std::size_t>(j)];
}

// The rows from `from` on, as a cursor started there gives them and as the
// closed form alone gives them (a cursor on a narrow box takes its steps).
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
      const std::vector<detail::ArcRow> traced = detail::TraceQuarterArc(w, h);
      const std::int64_t top = h - 1 - h / 2;
      ExpectRowsFrom(traced, w, h, 0, top + 2);
      for (std::int64_t from = 1; from <= top + 1; ++from) ExpectRowsFrom(traced, w, h, from, 2);
    }
  }
}

TEST(FastAgainstSlow, QuarterArcRowsOfLargeBoxes) {
  std::mt19937_64 random(3);
  const auto expect = [](std::int64_t w, std::int64_t h) {
    const std::vector<detail::ArcRow> traced = detail::TraceQuarterArc(w, h);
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

TEST(FastAgainstSlow, EllipsesCutToTheRaster) {
  std::mt19937_64 random(4);
  for (int k = 0; k < 6000; ++k) {
    const std::int64_t left = Uniform(random, -60, 90), top = Uniform(random, -60, 70);
    const detail::Box box{left, top, left + Uniform(random, 0, 120), top + Uniform(random, 0, 120)};
    for (const bool wide : {false, true}) {
      ExpectSamePixels([&](const SpanPainter& pen, const SpanPainter& brush) {
                         detail::Ellipse(pen, brush, box, wide);
                       },
                       [&](const SpanPainter& pen, const SpanPainter& brush) {
                         detail::reference::Ellipse(pen, brush, box, wide);
                       },
                       "ellipse " + std::to_string(box.left) + "," + std::to_string(box.top) + "," +
                           std::to_string(box.right) + "," + std::to_string(box.bottom) +
                           (wide ? " wide" : " thin"));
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
    Raster r = Ground(633, 575);
    Ellipse(r, box, PenOfWidth(2), kBrush);
    EXPECT_EQ(CountColour(r, ToRgb32(clWhite)), 633u * 575u);
  }
}

// The far side of a huge ellipse: each row of the outline is one run of the
// 2-pixel pen, next to the row above, and the interior lies to its left.
TEST(HugeFigures, EllipseEdgeCrossingTheRasterIsOneUnbrokenStroke) {
  Raster r = Ground(633, 575);
  Ellipse(r, TRect{kMin, kMin + 300, 300, kMax - 200}, PenOfWidth(2), kBrush);
  std::int32_t previous = -1;
  for (std::int32_t y = 0; y < 575; ++y) {
    std::int32_t x = 0;
    while (x < 633 && r.Pixel(x, y) == ToRgb32(clWhite)) ++x;
    std::int32_t end = x;
    while (end < 633 && r.Pixel(end, y) == ToRgb32(clRed)) ++end;
    ASSERT_GT(x, 200) << "row " << y;
    ASSERT_GE(end - x, 2) << "row " << y;
    for (std::int32_t k = end; k < 633; ++k) {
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
    Raster r = Ground(633, 575);
    Line(r, TPoint{336, 316}, TPoint{kMin, kMax}, PenOfWidth(width));
    std::size_t painted = 0;
    for (std::int32_t y = 0; y < 575; ++y) {
      for (std::int32_t x = 0; x < 633; ++x) {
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
  Raster r = Ground(633, 575);
  Line(r, TPoint{kMin, kMin}, TPoint{kMax, kMin}, PenOfWidth(2));
  Line(r, TPoint{kMin, kMax}, TPoint{kMax, kMax - 1}, PenOfWidth(1));
  Line(r, TPoint{-10, kMin}, TPoint{kMin, 700}, PenOfWidth(2));
  Ellipse(r, TRect{kMin, kMin, -2, kMax}, PenOfWidth(2), kBrush);
  Ellipse(r, TRect{634, 576, kMax, kMax}, PenOfWidth(2), kBrush);
  FillRect(r, TRect{kMin, kMin, kMax, -1}, kBrush);
  EXPECT_EQ(CountColour(r, kGround), 633u * 575u);
}

}  // namespace
}  // namespace crystal::raster

// Drawing costs of the plot area: the figures the two commands draw, and
// figures with coordinates at the ends of the 32-bit range, which must cost
// no more than their visible part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "plotarea/plot_area.h"
#include "plotarea/rasterizer.h"

namespace crystal {
namespace {

constexpr std::int32_t kWidth = kPlotAreaWidth, kHeight = kPlotAreaHeight;
constexpr std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;

TPen Pen2(TColor color) {
  TPen pen;
  pen.SetWidth(2);
  pen.SetColor(color);
  return pen;
}

// Repeats one drawing on the same raster.
void Repeat(benchmark::State& state, const std::function<void(Raster&)>& draw) {
  Raster r(kWidth, kHeight);
  for (auto _ : state) {
    draw(r);
    benchmark::DoNotOptimize(r.Data());
  }
}

// Baseline: the cost of touching every pixel once.
void BM_PlainFill(benchmark::State& state) {
  Repeat(state, [&](Raster& r) { std::fill(r.Data(), r.Data() + kWidth * kHeight, 0xFFFFFFu); });
}
BENCHMARK(BM_PlainFill);

void BM_FillRectWholeArea(benchmark::State& state) {
  Repeat(state, [&](Raster& r) { raster::FillRect(r, TRect{0, 0, kWidth, kHeight}, 0xFFFFFFu); });
}
BENCHMARK(BM_FillRectWholeArea);

// The translated-copies command: 594 circles of size 6 around the plot origin.
void BM_594CirclesOfSize6(benchmark::State& state) {
  const TPen pen = Pen2(clBlue);
  Repeat(state, [&](Raster& r) {
    for (int k = 0; k < 594; ++k) {
      const std::int32_t x = 336 + (k * 37) % 290 - 145, y = 316 + (k * 53) % 250 - 125;
      raster::Ellipse(r, TRect{x, y, x + 6, y + 6}, pen, 0xFFFFFFu);
    }
  });
}
BENCHMARK(BM_594CirclesOfSize6);

void BM_CircleOfSize10(benchmark::State& state) {
  const TPen pen = Pen2(clRed);
  Repeat(state, [&](Raster& r) { raster::Ellipse(r, TRect{331, 311, 341, 321}, pen, 0xFFFFFFu); });
}
BENCHMARK(BM_CircleOfSize10);

void BM_HugeEllipse(benchmark::State& state) {
  const TPen pen = Pen2(clRed);
  Repeat(state, [&](Raster& r) { raster::Ellipse(r, TRect{kMin, kMin, kMax, kMax}, pen, 0xFFFFFFu); });
}
BENCHMARK(BM_HugeEllipse);

// A huge ellipse whose edge crosses the raster far from its middle row.
void BM_HugeEllipseEdge(benchmark::State& state) {
  const TPen pen = Pen2(clRed);
  Repeat(state, [&](Raster& r) { raster::Ellipse(r, TRect{kMin, kMin + 300, 300, kMax - 200}, pen, 0xFFFFFFu); });
}
BENCHMARK(BM_HugeEllipseEdge);

// A circle 2^31 pixels across whose 45 degree point lies in the raster,
// where the walk's state at the first visible row is the hardest to find.
void BM_HugeCircleAtItsDiagonal(benchmark::State& state) {
  const TPen pen = Pen2(clRed);
  constexpr std::int64_t kRadius = std::int64_t{1} << 30;
  constexpr std::int64_t kOffset = 759250125;  // kRadius / sqrt(2)
  const auto left = static_cast<std::int32_t>(kWidth / 2 - kOffset - kRadius);
  const auto top = static_cast<std::int32_t>(kHeight / 2 + kOffset - kRadius);
  const TRect box{left, top, static_cast<std::int32_t>(left + 2 * kRadius - 1),
                  static_cast<std::int32_t>(top + 2 * kRadius - 1)};
  Repeat(state, [&](Raster& r) { raster::Ellipse(r, box, pen, 0xFFFFFFu); });
}
BENCHMARK(BM_HugeCircleAtItsDiagonal);

void BM_HugeLine(benchmark::State& state) {
  const TPen pen = Pen2(clGray);
  Repeat(state, [&](Raster& r) { raster::Line(r, TPoint{336, 316}, TPoint{kMin, kMax}, pen); });
}
BENCHMARK(BM_HugeLine);

}  // namespace
}  // namespace crystal

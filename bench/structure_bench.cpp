// The two commands on structures of 18, 1,000 and 10,000 atoms, as time per
// atom drawn: the cost of an atom should not grow with the cell, though the
// copies command orders 34 cells' atoms by depth (330,000 copies for the
// largest). The empty cell is what a command costs besides its atoms (the
// clearing, the axes, the outline, the legend): the axes command of a small
// cell is mostly that.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "core/commands.h"
#include "testsupport/structures.h"

namespace crystal {
namespace {

// A cell 50 pixels across, as the sample cell at scale 0.5, with atoms of
// 8 pixels: most copies lie outside the area, as they do there.
std::shared_ptr<const Structure> CellOf(std::size_t atoms) {
  return atoms == 18 ? testing::DiamondCell() : testing::GridCell(atoms, 5.0);
}

// The scale that draws `cell` 50 pixels across.
std::string ScaleFor(const Structure& cell) { return std::to_string(50 / cell.cell.a); }

AxesInputs InputsWith(std::string_view scale) {
  return {kDesignedClientWidth, kDesignedClientHeight, {"30", scale, "8", U'.'}};
}

Plotter PlotterFor(PlotArea& area, std::shared_ptr<const Structure> cell) {
  Plotter plotter(area, CoordinateFile(std::filesystem::path("unused")));
  plotter.UseStructure(std::move(cell));
  return plotter;
}

void Report(benchmark::State& state, std::size_t atomsDrawn) {
  state.counters["atoms"] = static_cast<double>(atomsDrawn);
  state.counters["per_atom"] = benchmark::Counter(
      static_cast<double>(atomsDrawn), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StructureAxesAndCrystal(benchmark::State& state) {
  const auto atoms = static_cast<std::size_t>(state.range(0));
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  Plotter plotter = PlotterFor(area, CellOf(atoms));
  const std::string scale = ScaleFor(*plotter.DrawnStructure());
  for (auto _ : state) {
    plotter.AxesAndCrystal(InputsWith(scale));
    benchmark::DoNotOptimize(area.Picture()->Data());
  }
  Report(state, atoms);
}
BENCHMARK(BM_StructureAxesAndCrystal)->Arg(0)->Arg(18)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void BM_StructureTranslatedCopies(benchmark::State& state) {
  const auto atoms = static_cast<std::size_t>(state.range(0));
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  Plotter plotter = PlotterFor(area, CellOf(atoms));
  plotter.AxesAndCrystal(InputsWith(ScaleFor(*plotter.DrawnStructure())));
  for (auto _ : state) {
    plotter.TranslatedCopies();
    benchmark::DoNotOptimize(area.Picture()->Data());
  }
  // The diamond cell's copies leave out 5 of its 18 places, which the cell
  // before them draws; the grid has none on a face.
  const std::size_t perCopy = atoms == 18 ? 13 : atoms;
  Report(state, 3 * kPassesPerAxis * perCopy + atoms);
}
BENCHMARK(BM_StructureTranslatedCopies)->Arg(0)->Arg(18)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crystal

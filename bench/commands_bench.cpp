// The two commands as a click runs them, on the sample cell: the axes
// command should cost about one clearing of the area (a plain fill of the
// raster is the floor, see BM_PlainFill), the 594 copies under 0.5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/commands.h"

namespace crystal {
namespace {

const CoordinateFile& SampleCell() {
  static const CoordinateFile file(std::filesystem::path(CRYSTAL_SAMPLE_FILE));
  return file;
}

void BM_AxesAndCrystalCommand(benchmark::State& state) {
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  Plotter plotter(area, SampleCell());
  for (auto _ : state) {
    plotter.AxesAndCrystal({kDesignedClientWidth, kDesignedClientHeight, {"30", "0.5", "8", U'.'}});
    benchmark::DoNotOptimize(area.Picture()->Data());
  }
}
BENCHMARK(BM_AxesAndCrystalCommand);

void BM_TranslatedCopiesCommand(benchmark::State& state) {
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  Plotter plotter(area, SampleCell());
  plotter.AxesAndCrystal({kDesignedClientWidth, kDesignedClientHeight, {"30", "0.5", "8", U'.'}});
  for (auto _ : state) {
    plotter.TranslatedCopies();
    benchmark::DoNotOptimize(area.Picture()->Data());
  }
}
BENCHMARK(BM_TranslatedCopiesCommand);

}  // namespace
}  // namespace crystal

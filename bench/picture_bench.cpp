// The PNG of the renderer's usual picture (axes, atoms and copies of the
// sample cell): the encoder's share of a renderer run, as it is and with
// the options of a saved picture (zoom, transparent background).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/commands.h"
#include "picture/picture_file.h"

namespace crystal {
namespace {

// Arguments: the zoom, and 1 for a transparent background.
void BM_EncodeSamplePicture(benchmark::State& state) {
  PlotArea image1(kPlotAreaWidth, kPlotAreaHeight);
  Plotter plotter(image1, CoordinateFile(std::filesystem::path(CRYSTAL_SAMPLE_FILE)));
  plotter.AxesAndCrystal({956, 609, {"30", "0.5", "10", U'.'}});
  plotter.TranslatedCopies();
  const PictureOptions options{static_cast<int>(state.range(0)), state.range(1) != 0};
  std::size_t size = 0;
  for (auto _ : state) size = EncodePng(*image1.Picture(), options).size();
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeSamplePicture)
    ->ArgNames({"zoom", "transparent"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({kMaxZoom, 0})
    ->Args({kMaxZoom, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crystal

// The PNG of the renderer's usual picture (axes, atoms and copies of the
// sample cell): the encoder's share of a renderer run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "commands.h"
#include "picture_file.h"

namespace crystal {
namespace {

void BM_EncodeSamplePicture(benchmark::State& state) {
  PlotArea image1(633, 575);
  Plotter plotter(image1, CoordinateFile(std::filesystem::path(CRYSTAL_SAMPLE_FILE)));
  plotter.AxesAndCrystal({956, 609, {"30", "0.5", "10", U'.'}});
  plotter.TranslatedCopies();
  std::size_t size = 0;
  for (auto _ : state) size = EncodePng(*image1.Picture()).size();
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeSamplePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crystal

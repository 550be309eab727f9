// A full turn of the sample cell with its copies, as the live turn and the
// animation make it in the window (one step: Edit1 written, Button1, then
// Button2) and as «Сохранить вращение…» and crystal-render --turn encode it:
// frames per second of the steps, and the GIF's encoding time per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/commands.h"
#include "form/form.h"
#include "picture/animated_gif.h"
#include "session/session.h"
#include "tests/session/fake_window.h"

namespace crystal {
namespace {

// A step a degree, a full circle, through the session as a window's drag or
// clock drives it; the window's own repaint is not in it.
void BM_TurnStepsWithCopies(benchmark::State& state) {
  session::Session session(
      {kPlotAreaWidth, kPlotAreaHeight}, CoordinateFile(std::filesystem::path(CRYSTAL_SAMPLE_FILE)),
      [] { return "Crystal"; }, [] { return U'.'; });
  session::FakeWindow window;
  window.fields = {"30", "0.5", "10"};
  session.Perform(form::Action::AxesAndCrystal, window);
  session.Perform(form::Action::TranslatedCopies, window);
  constexpr int kSteps = 360;
  for (auto _ : state) {
    session.BeginTurn();
    for (int step = 1; step <= kSteps; ++step) {
      session.Turn(step, window);
      window.calls.clear();
      window.descriptions.clear();
    }
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TurnStepsWithCopies)->Unit(benchmark::kMillisecond);

// One frame added to a turn's GIF: the sample with its copies five degrees
// on from the frame before, as a step of 5° makes it. Arguments: the zoom,
// and 1 for a transparent background.
void BM_EncodeTurnFrame(benchmark::State& state) {
  const auto drawn = [](const char* alpha) {
    auto area = std::make_unique<PlotArea>(kPlotAreaWidth, kPlotAreaHeight);
    Plotter plotter(*area, CoordinateFile(std::filesystem::path(CRYSTAL_SAMPLE_FILE)));
    plotter.AxesAndCrystal({kDesignedClientWidth, kDesignedClientHeight, {alpha, "0.5", "10", U'.'}});
    plotter.TranslatedCopies();
    return area;
  };
  const auto first = drawn("30"), second = drawn("35");
  const PictureOptions options{static_cast<int>(state.range(0)), state.range(1) != 0};
  // A new file every turn of 72 frames, so that the bytes do not pile up.
  constexpr int kFramesPerFile = 72;
  std::size_t bytes = 0;
  int frame = 0, framesInBytes = 0;
  auto gif = std::make_unique<AnimatedGif>(kPlotAreaWidth, kPlotAreaHeight, options, 8);
  for (auto _ : state) {
    gif->Add(*(frame % 2 == 0 ? first : second)->Picture());
    if (++frame % kFramesPerFile == 0) {
      bytes = gif->Finish().size(), framesInBytes = kFramesPerFile;
      gif = std::make_unique<AnimatedGif>(kPlotAreaWidth, kPlotAreaHeight, options, 8);
    }
  }
  if (frame % kFramesPerFile != 0) bytes = gif->Finish().size(), framesInBytes = frame % kFramesPerFile;
  state.counters["bytes/frame"] = static_cast<double>(bytes) / framesInBytes;
}
BENCHMARK(BM_EncodeTurnFrame)
    ->ArgNames({"zoom", "transparent"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crystal

// A whole command run on any input: the user's decimal symbol, the three
// parameter texts, one a line, then the coordinate file's bytes. The
// axes-and-crystal command and then the translated-copies command run into the
// plot area. Properties: each ends normally or with one of the program's
// named errors; a reading that the command finishes leaves the atom table the
// reference reading gives; a whole copies run leaves the table and its work
// copies as it must and the view parameters as they were; and no pixel
// changes outside the boxes of the calls drawn in its colour, so nothing is
// drawn beyond a figure or wraps around the raster's rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/command_errors.h"
#include "core/commands.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/pixel_reach.h"
#include "fuzz/reference_reading.h"
#include "testsupport/memory_file_host.h"

namespace crystal::fuzz {
namespace {

// Runs one command; the program's own errors end it, anything else escapes
// and is a crash. Returns whether it ran to its end.
template <class Command>
bool Run(Command&& command) {
  try {
    command();
    return true;
  } catch (const Error&) {
  }
  return false;
}

// The next line of `input`, taken off it; the rest when there is no LF.
std::string_view TakeLine(std::string_view& input) {
  const std::size_t end = std::min(input.find('\n'), input.size());
  const std::string_view line = input.substr(0, end);
  input.remove_prefix(std::min(end + 1, input.size()));
  return line;
}

}  // namespace
}  // namespace crystal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crystal;
  using namespace crystal::fuzz;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const char32_t separator = ReadSeparator(TakeLine(input));
  const std::string_view alpha = TakeLine(input);
  const std::string_view scale = TakeLine(input);
  const std::string_view atomSize = TakeLine(input);
  const std::span<const unsigned char> file(reinterpret_cast<const unsigned char*>(input.data()), input.size());

  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  static PixelReach reach(kPlotAreaWidth, kPlotAreaHeight);
  reach.Reset();
  area.AddObserver(reach);
  testing::MemoryFileHost host(file, 1 + file.size() % 4093);
  Plotter plotter(area, CoordinateFile("solidstate.txt", host));

  PlotState expected;
  const ReferenceReading reference = ReadReference(file, expected);
  if (Run([&] { plotter.AxesAndCrystal({kPlotAreaWidth, kPlotAreaHeight, {alpha, scale, atomSize, separator}}); })) {
    Require(reference.end == ReferenceReading::End::kRead);
    Require(SameAtoms(plotter.State(), expected));
  }
  const PlotState before = plotter.State();
  if (Run([&] { plotter.TranslatedCopies(); })) {
    // A whole run leaves the file's x and y, every z raised by 100 eleven
    // times over, and work copies equal to the table.
    Require(reference.end == ReferenceReading::End::kRead);
    PlotState shifted = expected;
    for (int k = 1; k <= kAtomCount; ++k) {
      for (int pass = 0; pass < 11; ++pass) shifted.z[k] = static_cast<double>(shifted.z[k] + 100.0L);
    }
    const PlotState& s = plotter.State();
    Require(SameAtoms(s, shifted) && s.x1 == s.x && s.y1 == s.y && s.z1 == s.z);
  }
  // The copies never touch the view parameters.
  const PlotState& after = plotter.State();
  Require(after.Alpha == before.Alpha && after.AngleQuotient == before.AngleQuotient && after.Beta == before.Beta &&
          after.Scale == before.Scale && after.AtomSize == before.AtomSize);

  Require(area.Picture() != nullptr && reach.Covers(*area.Picture()));
  return 0;
}

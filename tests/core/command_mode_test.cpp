// The commands under a floating-point control word that is not theirs, as a
// DLL loaded into the process (a printer driver, a graphics layer, a shell
// extension) may leave it: they draw and fail exactly as under their own, and
// the caller gets its word back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/command_errors.h"
#include "core/commands.h"
#include "plotarea/call_list.h"
#include "tests/core/coordinate_file_fixture.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

std::uint16_t ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void LoadControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

// Runs both commands on the sample cell or on `file`, and returns the call
// list and the error that ended them, if any.
struct Outcome {
  std::string calls;
  std::string error;
};

Outcome Commands(const std::filesystem::path& file) {
  PlotArea area{kPlotAreaWidth, kPlotAreaHeight};
  std::ostringstream calls;
  CallListWriter writer(calls);
  area.AddObserver(writer);
  Plotter plotter(area, CoordinateFile(file));
  std::string error;
  try {
    plotter.AxesAndCrystal({kDesignedClientWidth, kDesignedClientHeight, {"33.3", "0.77", "7", U'.'}});
    plotter.TranslatedCopies();
  } catch (const Error& e) {
    error = e.what();
  }
  return {calls.str(), error};
}

TEST(CommandControlWordTest, ForeignWordChangesNoCallAndIsGivenBack) {
  testing::TempFolder folder{"crystal-mode"};
  const std::filesystem::path scenes[] = {
      CRYSTAL_SAMPLE_FILE, folder.Write("overflow.txt", "1 2 3\n1E400 0 0\n"),  // overflows where the reading stores it
      folder.Write("huge.txt", "1E300 -1E300 1E300\n"),                         // out of every range in the projection
  };
  const struct {
    std::uint16_t word;
    const char* what;
  } words[] = {
      {0x027F, "53-bit precision, round to nearest"},
      {0x0A7F, "53-bit precision, round up"},
      {0x047F, "24-bit precision, round down"},
      {0x0F7F, "64-bit precision, round toward zero"},
      {0x1372, "64-bit precision, invalid operation, division by zero and overflow unmasked"},
  };
  const std::uint16_t own = ControlWord();
  for (const auto& scene : scenes) {
    const Outcome expected = Commands(scene);
    for (const auto& w : words) {
      SCOPED_TRACE(scene.filename().string() + ", " + w.what);
      LoadControlWord(w.word);
      const Outcome got = Commands(scene);
      const std::uint16_t after = ControlWord();
      LoadControlWord(own);
      EXPECT_EQ(after, w.word);
      EXPECT_EQ(got.error, expected.error);
      EXPECT_EQ(got.calls, expected.calls);
    }
  }
}

}  // namespace
}  // namespace crystal

// The two commands end to end against a real plot area and coordinate file:
// which calls reach the surface, with which boxes, and what an error leaves.
#include "core/commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "core/command_errors.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

namespace fs = std::filesystem;

// Drives a Plotter against a real PlotArea and a coordinate file in a temporary folder, then
// compares the recorded draw calls, the stored PlotState or the raster with fixed values. The
// fixture registers a recorder on the area, so calls pile up in drawing order across commands
// until a test clears them. A test normally writes the file first, since both commands read it;
// the missing-file tests leave that step out.
class CallRecorder final : public CallObserver {
 public:
  void OnCall(const DrawCall& call) override { calls.push_back(call); }
  [[nodiscard]] std::vector<TRect> Ellipses() const {
    std::vector<TRect> boxes;
    for (const DrawCall& c : calls) {
      // Other operations are skipped but the order is kept, so a position in the result identifies
      // block, pass and atom.
      if (const auto* ellipse = std::get_if<DrawCall::Ellipse>(&c.op)) boxes.push_back(ellipse->box);
    }
    return boxes;
  }
  std::vector<DrawCall> calls;
};

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { area_.AddObserver(recorder_); }

  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before a command opens it.
  void WriteFile(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
  [[nodiscard]] fs::path File() const { return dir_ / "solidstate.txt"; }

  // The texts as typed, with the point as the user's decimal symbol.
  void Axes(std::string_view alpha, std::string_view scale, std::string_view size,
            std::int32_t clientWidth = kDesignedClientWidth, std::int32_t clientHeight = kDesignedClientHeight) {
    plotter_.AxesAndCrystal({clientWidth, clientHeight, {alpha, scale, size, U'.'}});
  }

  // Declaration order matters from here on: dir_ is initialised from folder_, and plotter_ from
  // both area_ and dir_.
  testing::TempFolder folder_{"crystal-commands"};
  fs::path dir_ = folder_.Path();
  PlotArea area_{kPlotAreaWidth, kPlotAreaHeight};
  CallRecorder recorder_;
  Plotter plotter_{area_, CoordinateFile(dir_ / "solidstate.txt")};
};

// Only atom 1 gets chosen coordinates; the other records put their atoms at the origin.
std::string Records(const std::string& first, int count = 18) {
  std::string text = first + "\n";
  for (int i = 2; i <= count; ++i) text += "0 0 0\n";
  return text;
}

TEST_F(CommandsTest, AxesCommandDrawsClearingAxesAndEighteenRedAtoms) {
  WriteFile(Records("1 2 0.5"));
  Axes("30", "50", "10");

  using Call = DrawCall;
  // One clearing, a move and a line for each of three axes, then one ellipse per atom: 25 calls.
  // It asserts because the indexing below relies on that count.
  ASSERT_EQ(recorder_.calls.size(), 1u + 6u + 18u);
  EXPECT_EQ(recorder_.calls[0].op, Call::Op(Call::FillRect{{0, 0, 956, 609}}));
  const Call::Op axes[] = {
      Call::MoveTo{{336, 0}},   Call::LineTo{{336, 0}, {336, 316}},
      Call::MoveTo{{336, 316}}, Call::LineTo{{336, 316}, {33, 491}},
      Call::MoveTo{{336, 316}}, Call::LineTo{{336, 316}, {511, 619}},
  };
  for (std::size_t i = 0; i < std::size(axes); ++i) {
    const DrawCall& c = recorder_.calls[1 + i];
    EXPECT_EQ(c.op, axes[i]) << i;
    if (std::holds_alternative<Call::LineTo>(c.op)) {
      EXPECT_EQ(c.pen.Color(), clGray);
    }
  }
  const std::vector<TRect> atoms = recorder_.Ellipses();
  // Atom (1, 2, 0.5) at 30 degrees and scale 50: 336 - 43.3 + 50 = 342.7 gives left 343, and 316 +
  // 25 + 86.6 - 25 = 402.6 gives top 403. Size 10 sets the other two edges.
  EXPECT_EQ(atoms.front(), (TRect{343, 403, 353, 413}));
  for (std::size_t i = 1; i < atoms.size(); ++i) EXPECT_EQ(atoms[i], (TRect{336, 316, 346, 326}));
  TPen red;
  red.SetWidth(2);
  red.SetColor(clRed);
  for (const DrawCall& c : recorder_.calls) {
    if (std::holds_alternative<Call::Ellipse>(c.op)) {
      EXPECT_EQ(c.pen, red);
    }
  }
}

TEST_F(CommandsTest, CopiesFollowTheDocumentedBoxes) {
  WriteFile(Records("50 50 50"));
  Axes("30", "0.25", "6");
  // Drops the calls of the axes command, so that index 0 below is the first copy.
  recorder_.calls.clear();
  plotter_.TranslatedCopies();

  const std::vector<TRect> boxes = recorder_.Ellipses();
  ASSERT_EQ(boxes.size(), 594u);
  // Picks atom 1 of a pass. The 594 boxes are 3 blocks (x, y, z shifts) of 11 passes of 18 atoms,
  // so copy(1, 0) is box 198.
  const auto copy = [&](int block, int pass) { return boxes[static_cast<std::size_t>((block * 11 + pass) * 18)]; };
  EXPECT_EQ(copy(0, 0), (TRect{309, 333, 315, 339}));
  EXPECT_EQ(copy(0, 1), (TRect{288, 346, 294, 352}));
  EXPECT_EQ(copy(1, 0), (TRect{344, 343, 350, 349}));
  EXPECT_EQ(copy(1, 1), (TRect{357, 364, 363, 370}));
  EXPECT_EQ(copy(2, 0), (TRect{331, 296, 337, 302}));
  EXPECT_EQ(copy(2, 1), (TRect{331, 271, 337, 277}));
  // A z step of 100 at scale 0.25 is 25 pixels straight up, so Left stays put.
  for (int pass = 2; pass < 11; ++pass) {
    EXPECT_EQ(copy(2, pass).Top, copy(2, pass - 1).Top - 25) << pass;
    EXPECT_EQ(copy(2, pass).Left, 331) << pass;
  }
  for (const DrawCall& c : recorder_.calls) EXPECT_EQ(c.pen.Color(), clBlue);
}

TEST_F(CommandsTest, AtomAtTheOriginStaysOnTheVerticalAxis) {
  WriteFile(Records("0 0 0"));
  Axes("30", "0.25", "6");
  recorder_.calls.clear();
  plotter_.TranslatedCopies();

  const std::vector<TRect> boxes = recorder_.Ellipses();
  for (int pass = 0; pass < 11; ++pass) {
    // Block 1, the y shifts: for an atom at the origin each pass is expected at the unshifted
    // place.
    EXPECT_EQ(boxes[static_cast<std::size_t>((11 + pass) * 18)], (TRect{336, 316, 342, 322})) << pass;
    // Block 2, the z shifts: the first copy is already one step up, 316 - 25 = 291, and the last
    // is at 41.
    const TRect z = boxes[static_cast<std::size_t>((22 + pass) * 18)];
    EXPECT_EQ((TPoint{z.Left, z.Top}), (TPoint{336, 291 - 25 * pass})) << pass;
  }
}

TEST_F(CommandsTest, CopiesBeforeAnyAxesCommandCollapseOnTheOrigin) {
  WriteFile(Records("1 2 3"));
  plotter_.TranslatedCopies();

  const std::vector<TRect> boxes = recorder_.Ellipses();
  ASSERT_EQ(boxes.size(), 594u);
  // No axes command has stored a scale or an atom size, so the boxes have no width or height and
  // all sit where the axes meet.
  for (const TRect& b : boxes) ASSERT_EQ(b, (TRect{336, 316, 336, 316}));
  EXPECT_EQ(recorder_.calls.size(), 594u);  // nothing cleared, no axes
}

TEST_F(CommandsTest, CompleteCopiesLeaveTheTableRaisedElevenTimesInZ) {
  WriteFile(Records("1.1 2.2 3.3"));
  plotter_.TranslatedCopies();

  const PlotState& s = plotter_.State();
  double z = 3.3;
  // Repeats the eleven additions one by one, rounding to double after each. Adding 1100 at once
  // could differ in the last bit, and the comparison below is exact.
  for (int pass = 0; pass < 11; ++pass) z = static_cast<double>(static_cast<long double>(z) + 100);
  EXPECT_EQ(s.x[1], 1.1);
  EXPECT_EQ(s.y[1], 2.2);
  EXPECT_EQ(s.z[1], z);
  EXPECT_EQ(s.z[2], 1100.0);
  EXPECT_EQ(s.x1, s.x);
  EXPECT_EQ(s.y1, s.y);
  EXPECT_EQ(s.z1, s.z);
}

TEST_F(CommandsTest, AxesAfterCopiesDrawAtTheFilePositions) {
  WriteFile(Records("1 2 0.5"));
  Axes("30", "50", "10");
  plotter_.TranslatedCopies();
  // The copies have left z raised by 1100; the box below matches a fresh run only if the axes
  // command reads the file again.
  recorder_.calls.clear();
  Axes("30", "50", "10");
  EXPECT_EQ(recorder_.Ellipses().front(), (TRect{343, 403, 353, 413}));
}

// After a rejected text the copies command draws with what the last axes
// command got as far as storing.
TEST_F(CommandsTest, RejectedTextsLeaveEarlierStores) {
  WriteFile(Records("1 2 0.5"));
  Axes("30", "50", "10");
  // A copy, not a reference, so the later commands cannot change it.
  const PlotState before = plotter_.State();

  // Alpha is stored before the scale text is converted, so 45 stays while scale, size and Beta
  // keep their old values.
  EXPECT_THROW(Axes("45", "x", "12"), ConversionError);
  EXPECT_EQ(plotter_.State().Alpha, 45.0);
  EXPECT_EQ(plotter_.State().Scale, before.Scale);
  EXPECT_EQ(plotter_.State().Beta, before.Beta);
  EXPECT_EQ(plotter_.State().AtomSize, 10);

  // Here the scale gets through and the size fails. Beta is still the old one, so it is set only
  // after all three texts have converted.
  EXPECT_THROW(Axes("45", "0.25", "big"), ConversionError);
  EXPECT_EQ(plotter_.State().Scale, 0.25);
  EXPECT_EQ(plotter_.State().AtomSize, 10);
  EXPECT_EQ(plotter_.State().Beta, before.Beta);

  recorder_.calls.clear();
  plotter_.TranslatedCopies();
  const std::vector<TRect> boxes = recorder_.Ellipses();
  EXPECT_EQ(boxes.front().Right - boxes.front().Left, 10);  // the old atom size
}

TEST_F(CommandsTest, EmptyFieldsClearTheAreaAndStopWithTheConversionError) {
  WriteFile(Records("1 2 3"));
  try {
    Axes("", "", "");
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
  }
  // The clearing comes before the first conversion, so it is the only call, and no field of the
  // state has changed.
  ASSERT_EQ(recorder_.calls.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<DrawCall::FillRect>(recorder_.calls[0].op));
  EXPECT_EQ(plotter_.State(), PlotState{});
}

TEST_F(CommandsTest, MissingFileAfterTheAxesAreDrawn) {
  try {
    Axes("30", "50", "10");
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.Code(), 2);
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_EQ(recorder_.calls.size(), 7u);  // the clearing and the three axes
  EXPECT_TRUE(recorder_.Ellipses().empty());
  // Beta is already computed when opening the file fails.
  EXPECT_NE(plotter_.State().Beta, 0.0);
}

TEST_F(CommandsTest, CopiesWithAMissingFileMakeNoRaster) {
  EXPECT_THROW(plotter_.TranslatedCopies(), IoError);
  // The file is read before anything is drawn, so the area has not yet created its picture.
  EXPECT_EQ(area_.Picture(), nullptr);
}

TEST_F(CommandsTest, NarrowClientAreaClearsOnlyItsColumns) {
  WriteFile(Records("1 2 0.5"));
  Axes("90", "50", "10");  // the Y axis runs right across the last columns
  // Must be a copy, because the next command draws into the same picture.
  const Raster before = *area_.Picture();

  Axes("30", "50", "10", 500, kDesignedClientHeight);
  const Raster& after = *area_.Picture();
  int keptDrawn = 0;
  for (std::int32_t y = 0; y < after.Height(); ++y) {
    for (std::int32_t x = 500; x < after.Width(); ++x) {
      ASSERT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
      // Counts the non-white pixels beyond the cleared columns; if there were none, the comparison
      // above would prove nothing.
      keptDrawn += before.Pixel(x, y) != ToRgb32(clWhite);
    }
  }
  EXPECT_GT(keptDrawn, 0) << "the scene must reach past column 500 for this test to mean something";
}

TEST_F(CommandsTest, TwoAxesCommandsLeaveTheSamePicture) {
  WriteFile(Records("1 2 0.5"));
  Axes("30", "50", "10");
  const Raster first = *area_.Picture();
  // Draws the blue copies over the first picture, so the last command has to wipe them and restore
  // the atoms for the pixels to match.
  plotter_.TranslatedCopies();
  Axes("30", "50", "10");
  const Raster& second = *area_.Picture();
  EXPECT_TRUE(std::equal(first.Data(), first.Data() + kPlotAreaWidth * kPlotAreaHeight, second.Data()));
}

}  // namespace
}  // namespace crystal

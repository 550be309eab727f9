// A turn kept as an animation: which steps make a whole turn, in how many
// frames, and how long each frame shows.
#include "form/turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace crystal::form {
namespace {

TEST(FramesOfTurn, AStepMakesAWholeTurnOfTwoTo3600Frames) {
  struct Case {
    double step;
    std::optional<int> frames;
  };
  for (const Case& c : {Case{1, 360}, Case{15, 24}, Case{2.5, 144}, Case{0.3, 1200}, Case{0.1, 3600}, Case{180, 2},
                        Case{360.0 / 7, 7}, Case{0, std::nullopt}, Case{-15, std::nullopt}, Case{7, std::nullopt},
                        Case{360, std::nullopt}, Case{0.05, std::nullopt}, Case{1.0001, std::nullopt},
                        Case{std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                        Case{std::numeric_limits<double>::infinity(), std::nullopt}}) {
    EXPECT_EQ(FramesOfTurn(c.step), c.frames) << c.step;
  }
}

TEST(FrameCentiseconds, ATurnLastsSixSecondsWithFramesOfAtLeastTwoHundredths) {
  EXPECT_EQ(FrameCentiseconds(2), 300);
  EXPECT_EQ(FrameCentiseconds(24), 25);
  EXPECT_EQ(FrameCentiseconds(72), 8);
  EXPECT_EQ(FrameCentiseconds(360), 2);
  EXPECT_EQ(FrameCentiseconds(3600), 2);
}

}  // namespace
}  // namespace crystal::form

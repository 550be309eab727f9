#include "core/projection.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/arith.h"
#include "core/command_errors.h"
#include "core/parameters.h"

namespace crystal {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The view parameters as the axes-and-crystal command stores them.
PlotState ViewOf(const char* alpha, const char* scale = "50", const char* atomSize = "10") {
  PlotState s;
  StoreViewParameters(s, {alpha, scale, atomSize, U','});
  return s;
}

// Stores an atom's scaled coordinates as the commands do before projecting.
void PlaceAtom(PlotState& s, double x, double y, double z) {
  s.ScaledX = StoreDouble(Mul(x, s.Scale));
  s.ScaledY = StoreDouble(Mul(y, s.Scale));
  s.ScaledZ = StoreDouble(Mul(z, s.Scale));
}

struct Point {
  std::int32_t x, y;
  friend bool operator==(const Point&, const Point&) = default;
};

std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

Point XAxisEnd(const PlotState& s) { return {XAxisEndX(s), XAxisEndY(s)}; }
Point YAxisEnd(const PlotState& s) { return {YAxisEndX(s), YAxisEndY(s)}; }

TEST(AxisEnds, FollowTheAlphaField) {
  const struct {
    const char* alpha;
    Point xAxisEnd, yAxisEnd;
  } cases[] = {
      {"30", {33, 491}, {511, 619}},
      {"0", {-14, 316}, {336, 666}},
      {"45", {88, 563}, {584, 563}},
      {"90", {336, 666}, {686, 316}},
      {"-0,001", {-14, 316}, {336, 666}},
      // Alpha of 10^19 radians and more: every sine and cosine counts as 0.
      {"1E21", {336, 316}, {336, 316}},
  };
  for (const auto& c : cases) {
    const PlotState s = ViewOf(c.alpha);
    EXPECT_EQ(XAxisEnd(s), c.xAxisEnd) << c.alpha;
    EXPECT_EQ(YAxisEnd(s), c.yAxisEnd) << c.alpha;
  }
}

TEST(AxisEnds, StoreNothing) {
  const PlotState before = ViewOf("30");
  PlotState s = before;
  (void)XAxisEnd(s);
  (void)YAxisEnd(s);
  EXPECT_EQ(s, before);
}

TEST(AxisEnds, AlphaMinusOffsetKeepsTheQuotientFinite) {
  const PlotState s = ViewOf("-0,001");
  EXPECT_NEAR(s.AngleQuotient / -8.63e21, 1, 0.001);
  EXPECT_NEAR(s.Alpha / -3.64e-22, 1, 0.001);
  // 1.57 less a tiny Alpha is still the extended 1.57, stored as the double 1.57.
  EXPECT_EQ(Bits(s.Beta), Bits(StoreDouble(kTurn)));
  EXPECT_EQ(Bits(s.Beta), Bits(1.57));
}

// Alpha field 30, scale 50, atom size 10.
class WorkedExamples : public ::testing::Test {
 protected:
  PlotState s = ViewOf("30");
};

TEST_F(WorkedExamples, PlaceEachAtomsBox) {
  const struct {
    double x, y, z;
    Point topLeft;
    std::int32_t radius;
    double phi, psiOfLeft, psiOfTop;
  } cases[] = {
      {1, 2, 0.5, {343, 403}, 112, 0.4637, 1.5103, 0.0597},
      {0, 2, 1, {336, 266}, 0, 0.00001, 1.0467, 0.5233},
      {-1, 1, 0, {405, 334}, 71, -0.7854, 0.2613, 1.3087},
      // The file's origin lands on the plot origin; x = 0 on the vertical line.
      {0, 0, 0, {336, 316}, 0, 0.7854, 1.8320, -0.2620},
      {0, -3, 2, {336, 216}, 0, -0.00001, 1.0466, 0.5234},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "atom (" << c.x << ", " << c.y << ", " << c.z << ")");
    PlaceAtom(s, c.x, c.y, c.z);
    const std::int32_t left = ScreenX(s, s.ScaledX);
    EXPECT_NEAR(s.Phi, c.phi, 1e-4);
    EXPECT_EQ(s.Radius, c.radius);
    EXPECT_NEAR(s.Psi, c.psiOfLeft, 1e-4);
    const std::int32_t top = ScreenY(s, s.ScaledY);
    EXPECT_NEAR(s.Psi, c.psiOfTop, 1e-4);
    EXPECT_EQ((Point{left, top}), c.topLeft);
  }
}

TEST_F(WorkedExamples, EdgesDoNotDependOnTheOrderOfTheCalls) {
  PlaceAtom(s, 1, 2, 0.5);
  EXPECT_EQ(ScreenY(s, s.ScaledY), 403);
  EXPECT_EQ(ScreenX(s, s.ScaledX), 343);
  EXPECT_EQ(ScreenX(s, s.ScaledX), 343);
  EXPECT_EQ(ScreenY(s, s.ScaledY), 403);
}

TEST_F(WorkedExamples, TheOffsetIsNeverCancelledByTheNearestDoubleToMinusIt) {
  s.ScaledX = 5;
  s.ScaledY = -0.001;
  s.ScaledZ = 0;
  EXPECT_EQ(ScreenX(s, s.ScaledX), 332);
  EXPECT_EQ(s.Radius, -5);
  EXPECT_EQ(ScreenY(s, s.ScaledY), 318);
  EXPECT_EQ(s.Radius, -5);
  EXPECT_EQ(Bits(s.Phi), Bits(-1.5707963267948966));  // the quotient is about -2.4e20
}

TEST_F(WorkedExamples, TheOffsetNeverCancelsTheNearestDoubleToMinusItInTheNumerator) {
  s.ScaledX = -0.001;
  s.ScaledY = 100;
  s.ScaledZ = 0;
  // The quotient is about -2.1e-22 instead of 0, so the sine of Phi is not
  // 0 and the radius, about 4.8e18, still lies in the 64-bit range.
  EXPECT_NO_THROW((void)ScreenX(s, s.ScaledX));
  EXPECT_NEAR(s.Phi / -2.08e-22, 1, 0.01);
  EXPECT_NO_THROW((void)ScreenY(s, s.ScaledY));
}

// With Beta the double 1.57 and a Phi too small to count beside it, the top
// edge's Psi is what separates the extended 1.57 from the double.
TEST(Projection, TheTopEdgeTurnsByTheExtendedConstant) {
  PlotState s = ViewOf("-0,001");
  s.ScaledX = 0;
  s.ScaledY = 1e300;
  s.ScaledZ = 0;
  EXPECT_EQ(ScreenY(s, s.ScaledY), 316);
  // 1.57 less the double 1.57: 1.57000000000000000005 - 1.57000000000000006217.
  EXPECT_NEAR(s.Psi / -6.2124784483e-17, 1, 1e-9);
}

TEST(Projection, HugeAlphaPutsEveryAtomOnTheVerticalLine) {
  PlotState s = ViewOf("1E21");
  for (const double z : {0.0, 0.5, -2.0}) {
    PlaceAtom(s, 1, 2, z);
    EXPECT_EQ(ScreenX(s, s.ScaledX), 336) << z;
    EXPECT_EQ(ScreenY(s, s.ScaledY), RoundLow32(316 - s.ScaledZ)) << z;
  }
}

TEST(Projection, RadiusAndEdgesBeyondThirtyTwoBitsWrapAround) {
  PlotState s = ViewOf("30", "1E10");
  PlaceAtom(s, 1, 2, 0.5);
  const std::int32_t left = ScreenX(s, s.ScaledX);
  // The radius rounds to 22360679775 (10^10 times the square root of 5),
  // of which 32 bits keep 22360679775 - 5 * 2^32.
  EXPECT_EQ(s.Radius, 885843295);
  EXPECT_EQ(left, 53560721);
  // The top edge, 316 + 885843295 cos(Psi) - 5 * 10^9, is about
  // -4115734700 and keeps 2^32 more.
  EXPECT_EQ(ScreenY(s, s.ScaledY), 179232596);
}

// What each failure leaves in the scratch fields: the steps of the
// projection that stored before the failing one.
enum class StoredBefore { Nothing, Phi, PhiRadiusAndPsi };

TEST(Projection, FailuresRaiseTheirErrorAndStoreNothingAtTheFailingStep) {
  const std::string overflow = "Floating point overflow";
  const std::string invalid = "Invalid floating point operation";
  const std::string zeroDivide = "Floating point division by zero";
  const struct {
    const char* name;
    double scaledX, scaledY, scaledZ;
    std::string message;
    StoredBefore stored;
  } cases[] = {
      {"quotient too large for a double", 1e306, -0.001, 0, overflow, StoredBefore::Nothing},
      {"radius of 2^63 or more (scale 10^20, x = 1)", 1e20, 0, 0, invalid, StoredBefore::Phi},
      {"ScaledX infinite", kInfinity, 100, 0, invalid, StoredBefore::Phi},
      {"sine of Phi 0 under an infinite ScaledY", 5, -kInfinity, 0, zeroDivide, StoredBefore::Phi},
      {"sine of Phi 0 under a quotient below the subnormals", -0.001, 1e308, 0, zeroDivide, StoredBefore::Phi},
      {"sine of Phi 0 and ScaledX 0", 0, kInfinity, 0, invalid, StoredBefore::Phi},
      {"ScaledX and ScaledY infinite", kInfinity, -kInfinity, 0, invalid, StoredBefore::Nothing},
      // Only the top edge reads ScaledZ.
      {"top edge of 2^63 or more", 50, 100, 1e19, invalid, StoredBefore::PhiRadiusAndPsi},
      {"ScaledZ infinite", 50, 100, -kInfinity, invalid, StoredBefore::PhiRadiusAndPsi},
  };
  const PlotState view = ViewOf("30");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlotState s = view;
    s.ScaledX = c.scaledX;
    s.ScaledY = c.scaledY;
    s.ScaledZ = c.scaledZ;
    s.Phi = 123;
    s.Radius = 456;
    s.Psi = 789;
    const PlotState before = s;

    const auto failureOf = [&s](auto edge, double argument) -> std::string {
      try {
        (void)edge(s, argument);
      } catch (const Error& e) {
        return e.what();
      }
      return "";
    };
    const bool leftFails = c.stored != StoredBefore::PhiRadiusAndPsi;
    EXPECT_EQ(failureOf(ScreenX, s.ScaledX), leftFails ? c.message : "");
    s = before;
    EXPECT_EQ(failureOf(ScreenY, s.ScaledY), c.message);

    EXPECT_EQ(s.Phi != before.Phi, c.stored != StoredBefore::Nothing);
    EXPECT_EQ(s.Radius != before.Radius, c.stored == StoredBefore::PhiRadiusAndPsi);
    EXPECT_EQ(s.Psi != before.Psi, c.stored == StoredBefore::PhiRadiusAndPsi);
    EXPECT_EQ(s.ScaledX, before.ScaledX);
    EXPECT_EQ(s.Beta, before.Beta);
  }
}

}  // namespace
}  // namespace crystal

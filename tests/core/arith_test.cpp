/*
 * Checks the extended-precision arithmetic on which results depend to the last bit: the four
 * operations, rounding to integers, storing to double, and sine, cosine and arctangent. Expected
 * values sit at exact boundaries, such as ties, the ends of a range and the largest finite value,
 * where one lost bit changes the answer. Faults are expected as exceptions, compared by message
 * through FaultOf or by type with EXPECT_THROW. The tests share only constants, so they can run in
 * any order.
 */
#include "core/arith.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/command_errors.h"

namespace crystal {
namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kMax = std::numeric_limits<Extended>::max();
// The first integer past the signed 64-bit range, and the magnitude from which Sin and Cos give 0.
// With 64 significant bits its neighbours 2^63 - 1 and 2^63 - 0.5 are exact too.
const Extended kTwoTo63 = std::ldexp(1.0L, 63);

// The message of the error that `op` raises, or "" when it raises none.
std::string FaultOf(const std::function<void()>& op) {
  // Only Error and its descendants become text; any other exception escapes and fails the test.
  try {
    op();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(ExtendedArithmetic, KeepsSixtyFourSignificantBitsAndRoundsTiesToEven) {
  const Extended one = 1;
  EXPECT_NE(Add(one, std::ldexp(1.0L, -63)), one);  // a double would lose it
  // Exactly half an ulp above 1 goes back to the even 1; above the odd
  // 1 + 2^-63 it goes up to the even 1 + 2^-62.
  EXPECT_EQ(Add(one, std::ldexp(1.0L, -64)), one);
  EXPECT_EQ(Add(one + std::ldexp(1.0L, -63), std::ldexp(1.0L, -64)), one + std::ldexp(1.0L, -62));
  // Below 1 the spacing halves to 2^-64, so 2^-65 is again a tie, and 1 is the even side.
  EXPECT_EQ(Sub(one, std::ldexp(1.0L, -65)), one);
  // The quotient rounds up to (2^65 + 1) / 3 * 2^-65; times 3 that is 1 + 2^-65, a quarter of an
  // ulp above 1, which rounds back to 1.
  EXPECT_EQ(Div(one, 3) * 3, one);
}

TEST(ExtendedArithmetic, ConstantsAreExtendedValuesNotDoubles) {
  EXPECT_NE(kOffset, static_cast<Extended>(0.001));
  EXPECT_NE(kTurn, static_cast<Extended>(1.57));
  EXPECT_NE(kHalfTurn, static_cast<Extended>(3.14));
  EXPECT_EQ(StoreDouble(kOffset), 0.001);
  EXPECT_EQ(StoreDouble(kTurn), 1.57);
  EXPECT_EQ(StoreDouble(kHalfTurn), 3.14);

  // Why it matters: the offset never cancels a finite double.
  const Extended nearMinusOffset = Add(-0.001, kOffset);
  EXPECT_NE(nearMinusOffset, 0);
  EXPECT_NEAR(static_cast<double>(nearMinusOffset), -2.08e-20, 0.01e-20);
}

TEST(ExtendedArithmetic, RaisesEachFaultAtTheOperationThatCausesIt) {
  const std::string invalid = "Invalid floating point operation";
  const std::string zeroDivide = "Floating point division by zero";
  const std::string overflow = "Floating point overflow";
  // Each operation is wrapped in a function so that it runs inside FaultOf; evaluated while the
  // table is built, its exception would escape the test.
  const struct {
    const char* name;
    std::function<Extended()> op;
    std::string fault;
  } cases[] = {
      {"inf + -inf", [] { return Add(kInf, -kInf); }, invalid},
      {"inf - inf", [] { return Sub(kInf, kInf); }, invalid},
      {"0 * inf", [] { return Mul(0, kInf); }, invalid},
      {"0 / 0", [] { return Div(0, 0); }, invalid},
      {"inf / inf", [] { return Div(-kInf, kInf); }, invalid},
      {"1 / 0", [] { return Div(1, 0); }, zeroDivide},
      {"-1 / -0", [] { return Div(-1, -0.0L); }, zeroDivide},
      {"max + max", [] { return Add(kMax, kMax); }, overflow},
      {"-max - max", [] { return Sub(-kMax, kMax); }, overflow},
      {"max * 2", [] { return Mul(kMax, 2); }, overflow},
      {"max / 0.5", [] { return Div(kMax, 0.5L); }, overflow},
      // Underflow and inexact results pass silently.
      {"underflow", [] { return Mul(std::numeric_limits<Extended>::denorm_min(), 0.5L); }, ""},
      {"inexact", [] { return Div(1, 3); }, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FaultOf([&] { (void)c.op(); }), c.fault) << c.name;
  }
}

TEST(ExtendedArithmetic, InfiniteOperandsPassWithoutAFault) {
  EXPECT_EQ(Add(kInf, 1), kInf);
  EXPECT_EQ(Mul(kInf, -2), -kInf);
  // An infinite dividend gives infinity even over zero; the zero-divide fault is for a finite
  // nonzero one.
  EXPECT_EQ(Div(kInf, 0), kInf);
  EXPECT_EQ(Div(1, kInf), 0);
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbour) {
  // The nextafter rows lie one ulp either side of the tie at 2.5, so distance decides them, not
  // evenness. 2^62 + 0.5 uses all 64 bits and is still an exact tie.
  const struct {
    Extended value;
    std::int64_t rounded;
  } cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {0.5L, 0},
      {-0.5L, 0},
      {-2.5L, -2},
      {1.5L, 2},
      {-1.5L, -2},
      {std::nextafter(2.5L, 0.0L), 2},
      {std::nextafter(2.5L, 3.0L), 3},
      {std::ldexp(1.0L, 62) + 0.5L, std::int64_t{1} << 62},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundInt64(c.value), c.rounded) << c.value;
}

TEST(RoundToInteger, CoversExactlyTheSigned64BitRange) {
  EXPECT_EQ(RoundInt64(-kTwoTo63), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(RoundInt64(kTwoTo63 - 1), std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW((void)RoundInt64(kTwoTo63), InvalidOperationError);
  // Below 2^63, but the tie goes to the even neighbour 2^63.
  EXPECT_THROW((void)RoundInt64(kTwoTo63 - 0.5L), InvalidOperationError);
  // A tie between 2^63 - 2 and 2^63 - 1; the even one is the maximum less 1.
  EXPECT_EQ(RoundInt64(kTwoTo63 - 1.5L), std::numeric_limits<std::int64_t>::max() - 1);
  // Exact in extended; as a double it would collapse to -2^63 and be in range.
  EXPECT_THROW((void)RoundInt64(-kTwoTo63 - 1), InvalidOperationError);
  EXPECT_THROW((void)RoundInt64(1e19L), InvalidOperationError);
  EXPECT_THROW((void)RoundInt64(kInf), InvalidOperationError);
  EXPECT_THROW((void)RoundInt64(-kInf), InvalidOperationError);
}

// Rounding goes through the 64-bit range first, and the low half is then read as signed:
// 4294967295 is 0xFFFFFFFF, hence -1. So a value beyond 32 bits wraps silently, and only one
// beyond 64 bits throws.
TEST(RoundToInteger, ThirtyTwoBitFieldsKeepTheLowBits) {
  EXPECT_EQ(RoundLow32(4294967296.0L + 5), 5);
  EXPECT_EQ(RoundLow32(4294967295.0L), -1);
  EXPECT_EQ(RoundLow32(2147483648.0L), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(RoundLow32(-2147483649.0L), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(RoundLow32(-kTwoTo63), 0);
  EXPECT_EQ(RoundLow32(-2.5L), -2);
  EXPECT_THROW((void)RoundLow32(kTwoTo63), InvalidOperationError);
}

TEST(StoreDouble, OverflowsFromHalfAnUlpAboveTheLargestDouble) {
  // The largest double has an odd significand, so the midpoint above it
  // rounds up to infinity; one extended ulp below the midpoint does not.
  const Extended midpoint = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);
  // 2^960 is one extended ulp at this size: the leading bit is 2^1023 and the last of the 64 is
  // 2^960.
  const Extended justBelow = midpoint - std::ldexp(1.0L, 960);
  EXPECT_EQ(StoreDouble(justBelow), DBL_MAX);
  EXPECT_EQ(StoreDouble(-justBelow), -DBL_MAX);
  EXPECT_THROW((void)StoreDouble(midpoint), OverflowError);
  EXPECT_THROW((void)StoreDouble(-midpoint), OverflowError);
  EXPECT_THROW((void)StoreDouble(1e309L), OverflowError);
}

// Infinity is stored as it is, unlike a finite value too large for a double, which throws. 1e-400
// is under half the smallest denormal, so it becomes 0.
TEST(StoreDouble, PassesInfinityAndUnderflowsSilently) {
  EXPECT_EQ(StoreDouble(kInf), std::numeric_limits<double>::infinity());
  EXPECT_EQ(StoreDouble(-kInf), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(StoreDouble(1e-400L), 0.0);
  EXPECT_EQ(StoreDouble(5e-324L), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(StoreDouble(1.0L + std::ldexp(1.0L, -60)), 1.0);
}

TEST(Trigonometry, SineAndCosineCountAsZeroFromTwoTo63) {
  for (const Extended v : {kTwoTo63, -kTwoTo63, 1e19L, -1e300L, kMax}) {
    EXPECT_EQ(Sin(v), 0) << v;
    EXPECT_EQ(Cos(v), 0) << v;
  }
  // Just below the limit the unit still reduces the argument.
  const Extended below = kTwoTo63 - 1;
  EXPECT_NE(Sin(below), 0);
  EXPECT_NE(Cos(below), 0);
  // An argument handed back unreduced would be about 9.2e18, which the nonzero checks alone would
  // accept.
  EXPECT_LE(std::fabs(Sin(below)), 1);
}

// The tolerance is about nine ulps just above 1 (2^-63 is about 1.08e-19), so the last bits may
// differ from the library's; at zero the results must be exact.
TEST(Trigonometry, AgreesWithTheLibraryOnOrdinaryArguments) {
  for (const Extended v : {0.0L, 0.5L, -1.25L, 3.0L, 100.0L}) {
    EXPECT_LE(std::fabs(Sin(v) - std::sin(v)), 1e-18L) << v;
    EXPECT_LE(std::fabs(Cos(v) - std::cos(v)), 1e-18L) << v;
    EXPECT_LE(std::fabs(ArcTan(v) - std::atan(v)), 1e-18L) << v;
  }
  EXPECT_EQ(Sin(0), 0);
  EXPECT_EQ(Cos(0), 1);
}

TEST(Trigonometry, ArcTanMapsTheWholeLineIntoTheHalfTurn) {
  const Extended halfPi = std::atan(kInf);
  EXPECT_EQ(ArcTan(kInf), halfPi);
  EXPECT_EQ(ArcTan(-kInf), -halfPi);
  EXPECT_EQ(ArcTan(kMax), halfPi);
  // -0 compares equal to 0, so only the sign bit shows that the sign survives.
  EXPECT_TRUE(std::signbit(ArcTan(-0.0L)));
  // For so small an argument the arctangent rounds to the argument itself; a pass through double
  // would make it 0.
  EXPECT_EQ(ArcTan(1e-4000L), 1e-4000L);
}

}  // namespace
}  // namespace crystal

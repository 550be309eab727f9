// The real arithmetic of the plotting core: x87 extended precision (64-bit
// significand, round to nearest, ties to even) with the invalid-operation,
// division-by-zero and overflow faults raised as errors at the operation that
// causes them. Underflow and inexact results pass silently.
//
// Values that are not stored stay Extended from one operation to the next;
// StoreDouble rounds where a real field of the plot state is written.
#pragma once

#include <cstdint>
#include <limits>

namespace crystal {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "the plotting core needs the x87 80-bit extended format");

// The constants are the extended values nearest to them, never doubles:
// a double 0.001 would make ScaledY + 0.001 zero at ScaledY = -0.001.
inline constexpr Extended kOffset = 0.001L;
inline constexpr Extended kTurn = 1.57L;
inline constexpr Extended kHalfTurn = 3.14L;

// Each raises InvalidOperationError (inf - inf, 0 * inf, 0 / 0, inf / inf),
// DivisionByZeroError (finite non-zero / 0) or OverflowError (a finite
// result too large for Extended).
[[nodiscard]] Extended Add(Extended a, Extended b);
[[nodiscard]] Extended Sub(Extended a, Extended b);
[[nodiscard]] Extended Mul(Extended a, Extended b);
[[nodiscard]] Extended Div(Extended a, Extended b);

// Rounds to the nearest double; a finite value that does not fit raises
// OverflowError and nothing is stored. Infinity stays infinity.
[[nodiscard]] double StoreDouble(Extended v);

// Rounds to the nearest integer, halves to even, over the signed 64-bit range;
// outside it (or for infinity) raises InvalidOperationError.
[[nodiscard]] std::int64_t RoundInt64(Extended v);

// The low 32 bits of RoundInt64(v), as a 32-bit field keeps them.
[[nodiscard]] std::int32_t RoundLow32(Extended v);

// The x87 unit's own instructions; sine and cosine count as 0 for an
// argument of magnitude 2^63 or more.
[[nodiscard]] Extended Sin(Extended v);
[[nodiscard]] Extended Cos(Extended v);
[[nodiscard]] Extended ArcTan(Extended v);

}  // namespace crystal

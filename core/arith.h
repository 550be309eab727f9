// The real arithmetic of the plotting core: x87 extended precision (64-bit
// significand, round to nearest, ties to even) with the invalid-operation,
// division-by-zero and overflow faults raised as errors at the operation that
// causes them. Underflow and inexact results pass silently.
//
// Values that are not stored stay Extended from one operation to the next;
// StoreDouble rounds where a real field of the plot state is written.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace crystal {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "the plotting core needs the x87 80-bit extended format");

// The constants are the extended values nearest to them, never doubles:
// a double 0.001 would make ScaledY + 0.001 zero at ScaledY = -0.001.
inline constexpr Extended kOffset = 0.001L;
inline constexpr Extended kTurn = 1.57L;
inline constexpr Extended kHalfTurn = 3.14L;

namespace detail {
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseDivisionByZero();
[[noreturn]] void RaiseOverflow();

inline constexpr Extended kTwoTo63 = 9223372036854775808.0L;

// The faults are told from the operands and the result rather than from the
// floating-point status word: NaN never enters the core (every value comes
// from a decimal reading or a checked operation), so a NaN result is always
// an invalid operation and an infinite one from finite operands an overflow.
inline Extended Checked(Extended result, Extended a, Extended b) {
  if (std::isnan(result)) RaiseInvalidOperation();
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) RaiseOverflow();
  return result;
}
}  // namespace detail

// Each raises InvalidOperationError (inf - inf, 0 * inf, 0 / 0, inf / inf),
// DivisionByZeroError (finite non-zero / 0) or OverflowError (a finite
// result too large for Extended). They are inline, as every atom of a
// command passes through a few dozen of them.
[[nodiscard]] inline Extended Add(Extended a, Extended b) { return detail::Checked(a + b, a, b); }
[[nodiscard]] inline Extended Sub(Extended a, Extended b) { return detail::Checked(a - b, a, b); }
[[nodiscard]] inline Extended Mul(Extended a, Extended b) { return detail::Checked(a * b, a, b); }

[[nodiscard]] inline Extended Div(Extended a, Extended b) {
  if (b == 0 && a != 0 && std::isfinite(a)) detail::RaiseDivisionByZero();
  return detail::Checked(a / b, a, b);
}

// Rounds to the nearest double; a finite value that does not fit raises
// OverflowError and nothing is stored. Infinity stays infinity.
[[nodiscard]] inline double StoreDouble(Extended v) {
  const auto d = static_cast<double>(v);
  if (std::isinf(d) && std::isfinite(v)) detail::RaiseOverflow();
  return d;
}

// Rounds to the nearest integer, halves to even, over the signed 64-bit range;
// outside it (or for infinity) raises InvalidOperationError.
//
// frndint rounds in the unit's mode, nearest with ties to even, as the
// library's nearbyint would, without saving and restoring the whole
// floating-point environment around it; the integer it leaves converts
// exactly, so fistp's own rounding never comes into play.
[[nodiscard]] inline std::int64_t RoundInt64(Extended v) {
  Extended r;
  asm("frndint" : "=t"(r) : "0"(v));
  if (!(r >= -detail::kTwoTo63 && r < detail::kTwoTo63)) detail::RaiseInvalidOperation();
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(r) : "st");
  return n;
}

// The low 32 bits of RoundInt64(v), as a 32-bit field keeps them.
[[nodiscard]] inline std::int32_t RoundLow32(Extended v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(RoundInt64(v)));
}

// The x87 unit's own instructions; sine and cosine count as 0 for an
// argument of magnitude 2^63 or more.
[[nodiscard]] Extended Sin(Extended v);
[[nodiscard]] Extended Cos(Extended v);
[[nodiscard]] Extended ArcTan(Extended v);

}  // namespace crystal

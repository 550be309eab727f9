#include "arith.h"

#include <cmath>

#include "errors.h"

namespace crystal {
namespace {

// The faults are told from the operands and the result rather than from the
// floating-point status word: NaN never enters the core (every value comes
// from a decimal reading or a checked operation), so a NaN result is always
// an invalid operation and an infinite one from finite operands an overflow.
Extended Checked(Extended result, Extended a, Extended b) {
  if (std::isnan(result)) throw InvalidOperationError();
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw OverflowError();
  return result;
}

constexpr Extended kTwoTo63 = 9223372036854775808.0L;

}  // namespace

Extended Add(Extended a, Extended b) { return Checked(a + b, a, b); }
Extended Sub(Extended a, Extended b) { return Checked(a - b, a, b); }
Extended Mul(Extended a, Extended b) { return Checked(a * b, a, b); }

Extended Div(Extended a, Extended b) {
  if (b == 0 && a != 0 && std::isfinite(a)) throw DivisionByZeroError();
  return Checked(a / b, a, b);
}

double StoreDouble(Extended v) {
  const auto d = static_cast<double>(v);
  if (std::isinf(d) && std::isfinite(v)) throw OverflowError();
  return d;
}

// frndint rounds in the unit's mode, nearest with ties to even, as the
// library's nearbyint would, without saving and restoring the whole
// floating-point environment around it; the integer it leaves converts
// exactly, so fistp's own rounding never comes into play.
std::int64_t RoundInt64(Extended v) {
  Extended r;
  asm("frndint" : "=t"(r) : "0"(v));
  if (!(r >= -kTwoTo63 && r < kTwoTo63)) throw InvalidOperationError();
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(r) : "st");
  return n;
}

std::int32_t RoundLow32(Extended v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(RoundInt64(v)));
}

// fsin and fcos reduce the argument with the unit's own 66-bit pi; they
// leave an argument of 2^63 or more unreduced, which counts as 0.
Extended Sin(Extended v) {
  if (!(std::fabs(v) < kTwoTo63)) return 0;
  Extended r;
  asm("fsin" : "=t"(r) : "0"(v));
  return r;
}

Extended Cos(Extended v) {
  if (!(std::fabs(v) < kTwoTo63)) return 0;
  Extended r;
  asm("fcos" : "=t"(r) : "0"(v));
  return r;
}

// fpatan gives atan(st1 / st0); with st0 = 1 that is the arctangent of v.
Extended ArcTan(Extended v) {
  Extended r;
  asm("fld1; fpatan" : "=t"(r) : "0"(v) : "st(1)");
  return r;
}

}  // namespace crystal

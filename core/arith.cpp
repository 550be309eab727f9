#include "core/arith.h"

#include <cmath>

#include "core/command_errors.h"

namespace crystal {
namespace detail {
void RaiseInvalidOperation() { throw InvalidOperationError(); }
void RaiseDivisionByZero() { throw DivisionByZeroError(); }
void RaiseOverflow() { throw OverflowError(); }
}  // namespace detail

using detail::kTwoTo63;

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

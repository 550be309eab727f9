// The value of a decimal number as the coordinate file and the parameter
// fields both form it: M x 10^e at extended precision, rounded to nearest.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/arith.h"

namespace crystal {

struct DecimalValue {
  Extended value = 0;           // +-infinity only when beyondExtended
  bool beyondExtended = false;  // |M x 10^e| does not fit the extended range
};

// `digits` holds only '0'..'9' (possibly none, meaning 0); the result is the
// extended value nearest to digits x 10^exponent, negated when `negative`.
// Values below the extended range become subnormal or zero.
[[nodiscard]] DecimalValue ComposeDecimal(std::string_view digits, std::int64_t exponent, bool negative);

}  // namespace crystal

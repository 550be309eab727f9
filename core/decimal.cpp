#include "decimal.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace crystal {

DecimalValue ComposeDecimal(std::string_view digits, std::int64_t exponent, bool negative) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return {negative ? -0.0L : 0.0L, false};
  digits.remove_prefix(first);

  // Digits and an exponent only, never a decimal point, so the C library's
  // correctly rounded reading does not depend on the process's locale.
  std::string text;
  text.reserve(digits.size() + 24);
  text.append(digits);
  text.push_back('e');
  text.append(std::to_string(exponent));

  Extended value = std::strtold(text.c_str(), nullptr);
  const bool beyond = std::isinf(value);
  if (negative) value = -value;
  return {value, beyond};
}

}  // namespace crystal

#include "core/decimal.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace crystal {
namespace {

// Significant digits past this many cannot change the value rounded to
// extended precision: a point halfway between two neighbouring extended
// values, subnormals included, is a multiple of 2^-16446 below 2^16384, whose
// exact decimal form has at most 11 496 significant digits. So only whether
// the digits past it are all zeros matters, and a single 1 after the kept
// ones stands for any that are not. This also keeps the text within what
// every C library reads right: MinGW-w64's strtold drops the exponent of a
// text of about 20 000 digits and gives infinity for longer ones.
constexpr std::size_t kSignificantDigits = 11'520;

}  // namespace

DecimalValue ComposeDecimal(std::string_view digits, std::int64_t exponent, bool negative) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return {negative ? -0.0L : 0.0L, false};
  digits.remove_prefix(first);

  // Digits and an exponent only, never a decimal point, so the C library's
  // correctly rounded reading does not depend on the process's locale.
  std::string text(digits.substr(0, kSignificantDigits));
  if (digits.size() > kSignificantDigits) {
    exponent += static_cast<std::int64_t>(digits.size() - kSignificantDigits);
    if (digits.find_first_not_of('0', kSignificantDigits) != std::string_view::npos) {
      text.push_back('1');
      exponent -= 1;
    }
  }
  text.push_back('e');
  text.append(std::to_string(exponent));

  Extended value = std::strtold(text.c_str(), nullptr);
  const bool beyond = std::isinf(value);
  if (negative) value = -value;
  return {value, beyond};
}

}  // namespace crystal

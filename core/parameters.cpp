#include "core/parameters.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/command_errors.h"
#include "core/decimal.h"
#include "core/text_cursor.h"
#include "core/utf8.h"

namespace crystal {
namespace {

// Exponent digits are taken only while the exponent formed so far is below
// this; a further digit is left over and makes the text rejected. This also
// keeps the exponent far from any integer limit.
constexpr int kExponentCap = 500;

std::string_view TrimTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The parts of an accepted text: value = digits x 10^exponent.
struct DecimalParts {
  std::string digits;
  std::int64_t exponent = 0;
  bool negative = false;
};

// "E" or "e", an optional sign and digits, each taken only while the
// exponent so far is below the cap. An absent exponent, or one without
// digits, is 0.
int TakeCappedExponent(TextCursor& r) {
  if (!r.TakeOneOf("Ee")) return 0;
  const bool negative = r.TakeSign();
  int exponent = 0;
  while (exponent < kExponentCap) {
    const std::optional<int> digit = r.TakeDigit();
    if (!digit) break;
    exponent = exponent * 10 + *digit;
  }
  return negative ? -exponent : exponent;
}

// Spaces, sign, digits, separator and digits (at least one character of
// these), exponent, spaces; nothing else.
std::optional<DecimalParts> SplitParameter(std::string_view text, std::string_view separator) {
  TextCursor r(TrimTrailingSpaces(text));
  r.SkipSpaces();
  DecimalParts parts;
  parts.negative = r.TakeSign();

  const std::string_view whole = r.TakeDigits();
  const bool hasSeparator = r.Take(separator);
  const std::string_view fraction = r.TakeDigits();
  if (whole.empty() && !hasSeparator) return std::nullopt;  // fraction is empty then too

  parts.digits.reserve(whole.size() + fraction.size());
  parts.digits.append(whole).append(fraction);
  parts.exponent = TakeCappedExponent(r) - static_cast<std::int64_t>(fraction.size());
  if (!r.AtEnd()) return std::nullopt;
  return parts;
}

}  // namespace

Extended ConvertParameter(std::string_view text, char32_t decimalSeparator) {
  if (const auto parts = SplitParameter(text, Utf8(decimalSeparator))) {
    const DecimalValue v = ComposeDecimal(parts->digits, parts->exponent, parts->negative);
    if (!v.beyondExtended) return v.value;
  }
  throw ConversionError(text);
}

double StoredParameter(std::string_view text, char32_t decimalSeparator) {
  return StoreDouble(ConvertParameter(text, decimalSeparator));
}

double StoreViewParameters(PlotState& s, const ParameterTexts& texts) {
  const char32_t separator = texts.decimalSeparator;
  s.Alpha = StoredParameter(texts.alpha, separator);  // degrees
  const double degrees = s.Alpha;
  s.Scale = StoredParameter(texts.scale, separator);
  s.AtomSize = RoundLow32(ConvertParameter(texts.atomSize, separator));
  s.AngleQuotient = StoreDouble(Div(180, Add(s.Alpha, kOffset)));
  s.Alpha = StoreDouble(Div(kHalfTurn, s.AngleQuotient));  // radians
  s.Beta = StoreDouble(Sub(kTurn, s.Alpha));
  return degrees;
}

}  // namespace crystal

/*
 * Divides a fixed pixel size by the cell's edge, takes the number of decimals from the quotient's
 * magnitude, then trims the printed text and puts in the user's decimal symbol.
 */
#include "form/proposed_scale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/utf8.h"

namespace crystal::form {
namespace {

constexpr int kSignificantDigits = 3;
// As many decimals as the smallest double needs, and room for them after
// the 309 digits of the largest.
constexpr int kMostDecimals = 340;
constexpr std::size_t kLongestText = 309 + 1 + kMostDecimals;

}  // namespace

std::string ProposedScaleText(double longestEdge, char32_t decimalSymbol) {
  const double scale = kProposedCellPixels / longestEdge;
  const int magnitude = static_cast<int>(std::floor(std::log10(scale)));
  // An edge of 100 gives 0.5, magnitude -1 and three decimals; from a scale of 100 up there are
  // none.
  const int decimals = std::clamp(kSignificantDigits - 1 - magnitude, 0, kMostDecimals);
  std::array<char, kLongestText> digits{};
  const std::to_chars_result written =
      std::to_chars(digits.data(), digits.data() + digits.size(), scale, std::chars_format::fixed, decimals);
  std::string text(digits.data(), written.ptr);
  // Zeros are cut only behind a point, so "100" stays whole while "14.0" becomes "14".
  if (const std::size_t point = text.find('.'); point != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
      text.pop_back();
    } else {
      text.replace(point, 1, Utf8(decimalSymbol));
    }
  }
  return text;
}

}  // namespace crystal::form

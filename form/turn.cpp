#include "form/turn.h"

#include <cmath>

#include "core/utf8.h"

namespace crystal::form {
namespace {

constexpr long long kHundredthsPerTurn = 36000;

// In [0, 360): fmod is exact, so a start far from zero loses nothing more
// than the sum itself rounded away.
long long TurnedHundredths(double startDegrees, double degrees) {
  double wrapped = std::fmod(startDegrees + degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  const long long hundredths = std::llround(wrapped * 100);
  return hundredths == kHundredthsPerTurn ? 0 : hundredths;
}

}  // namespace

std::string TurnedAlphaText(double startDegrees, double degrees, char32_t decimalSymbol) {
  const long long hundredths = TurnedHundredths(startDegrees, degrees);
  std::string text = std::to_string(hundredths / 100);
  const long long fraction = hundredths % 100;
  if (fraction == 0) return text;
  text += Utf8(decimalSymbol);
  text += static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  return text;
}

}  // namespace crystal::form

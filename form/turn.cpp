#include "form/turn.h"

#include <algorithm>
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

std::optional<int> FramesOfTurn(double stepDegrees) {
  if (!(stepDegrees > 0)) return std::nullopt;  // NaN too
  const double frames = 360.0 / stepDegrees;
  const double whole = std::round(frames);
  // A step typed in decimals ("0.3") is the nearest double, whose quotient
  // misses the whole number by a rounding or two.
  constexpr double kRoundingSlack = 1e-9;
  if (std::abs(frames - whole) > kRoundingSlack * whole || whole < kFewestTurnFrames || whole > kMostTurnFrames) {
    return std::nullopt;
  }
  return static_cast<int>(whole);
}

int FrameCentiseconds(int frames) {
  return std::max(kShortestFrameCentiseconds, static_cast<int>(std::lround(double{kTurnCentiseconds} / frames)));
}

}  // namespace crystal::form

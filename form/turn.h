// The live turn of the view: how far a drag over the plot area or a turn key
// turns Alpha, and the text of the turned Alpha that goes into Edit1. Both
// windows turn by these rules; the session runs the turn (session.h).
#pragma once

#include <string>

namespace crystal::form {

// A drag to the right by one pixel raises Alpha by half a degree, which
// turns the cell about its vertical axis as the hand moves: the front of
// the cell follows the mouse.
inline constexpr double kDegreesPerPixel = 0.5;

// Ctrl+Right raises Alpha by a degree and Ctrl+Left lowers it; with Shift too,
// by fifteen.
inline constexpr double kKeyTurnDegrees = 1;
inline constexpr double kLargeKeyTurnDegrees = 15;

// The degrees a key step turns by: to the right or the left, large with Shift.
[[nodiscard]] constexpr double KeyTurn(bool toTheRight, bool large) noexcept {
  const double degrees = large ? kLargeKeyTurnDegrees : kKeyTurnDegrees;
  return toTheRight ? degrees : -degrees;
}

// Alpha `startDegrees` turned by `degrees`, kept in [0, 360) and rounded to
// hundredths of a degree, as the text Edit1 then holds: "30", "359,5",
// "12.75" - no trailing zeros, the user's decimal symbol. The parameter
// fields read it back as exactly the value written.
[[nodiscard]] std::string TurnedAlphaText(double startDegrees, double degrees, char32_t decimalSymbol);

}  // namespace crystal::form

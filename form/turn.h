// The live turn of the view: how far a drag over the plot area or a turn key
// turns Alpha, and the text of the turned Alpha that goes into Edit1. Both
// windows turn by these rules; the session runs the turn (session.h).
#pragma once

#include <string>
#include <string_view>

namespace crystal::form {

// A drag to the right by one pixel raises Alpha by half a degree, which
// turns the cell about its vertical axis as the hand moves: the front of
// the cell follows the mouse.
inline constexpr double kDegreesPerPixel = 0.5;

// A key that turns the view by a step, written as the menu table writes a
// shortcut: Ctrl+Right raises Alpha by a degree and Ctrl+Left lowers it,
// with Shift too by fifteen. They are the window's keys outside the text
// fields, where Ctrl+Left and Ctrl+Right move the caret by a word (with
// Shift selecting) as everywhere else.
struct TurnKey {
  std::string_view shortcut;
  double degrees;
};
inline constexpr TurnKey kTurnKeys[] = {
    {"Ctrl+Right", 1}, {"Ctrl+Left", -1}, {"Ctrl+Shift+Right", 15}, {"Ctrl+Shift+Left", -15}};

// Alpha `startDegrees` turned by `degrees`, kept in [0, 360) and rounded to
// hundredths of a degree, as the text Edit1 then holds: "30", "359,5",
// "12.75" - no trailing zeros, the user's decimal symbol. The parameter
// fields read it back as exactly the value written.
[[nodiscard]] std::string TurnedAlphaText(double startDegrees, double degrees, char32_t decimalSymbol);

}  // namespace crystal::form

// The live turn of the view: how far a drag over the plot area or a turn key
// turns Alpha, and the text of the turned Alpha that goes into Edit1. Both
// windows turn by these rules; the session runs the turn (session.h).
#pragma once

#include <optional>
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

// A full turn kept or shown as an animation: a frame every `step` degrees
// from Alpha as it stands, as many frames as make 360 degrees exactly (360
// divided by the step a whole number from 2 to 3600: steps of 0.1 to 180
// degrees); empty for a step that makes none (0, negative, not a divisor).
inline constexpr int kFewestTurnFrames = 2;
inline constexpr int kMostTurnFrames = 3600;
[[nodiscard]] std::optional<int> FramesOfTurn(double stepDegrees);

// A full turn lasts about six seconds, however many its frames: each frame
// of a turn's GIF shows for 6 s divided by their number, in the hundredths
// of a second GIF counts in, and at least 2 hundredths, the shortest that
// browsers show as written.
inline constexpr int kTurnCentiseconds = 600;
inline constexpr int kShortestFrameCentiseconds = 2;
[[nodiscard]] int FrameCentiseconds(int frames);

// The animation of «Вращение»: a full circle in steps of two degrees, a
// step every 33 ms, so that it too lasts about six seconds.
inline constexpr double kAnimationStep = 2;
inline constexpr int kAnimationFrames = 180;
inline constexpr int kAnimationTickMilliseconds = kTurnCentiseconds * 10 / kAnimationFrames;

}  // namespace crystal::form

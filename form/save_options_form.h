// The save options dialog as data, for both front-ends to build from: how
// much to enlarge the saved picture and whether its background stays clear,
// and for a turn's animation the step between its frames. The save items
// open it, modal to the main window, before the file dialog.
// Its controls are listed in the order Tab walks them; a label stands right
// before the control its mnemonic (the letter after "&") reaches. Enter
// presses the save button, Esc the cancel button. Places are the layout's
// pixels in the dialog's client area, for the main window's font, scaled by a
// front-end as the main window's (form.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "form/form.h"

namespace crystal::form {

enum class OptionControlKind : std::uint8_t {
  Label,         // names the control after it and passes its mnemonic on
  ZoomList,      // a drop-down list of the zooms, one line a zoom
  StepList,      // a drop-down list of a turn's steps, one line a step
  CheckBox,      // the transparent background, on or off
  AcceptButton,  // the default button: Enter presses it
  CancelButton,  // Esc presses it
};

struct OptionControl {
  std::string_view Name;
  OptionControlKind Kind;
  Rect Place;
  std::string_view Caption;  // UTF-8, "&" before the mnemonic; empty for the list
};

inline constexpr std::string_view kSaveOptionsTitle = "Параметры сохранения";
inline constexpr Size kSaveOptionsClientSize{300, 108};

// The dialog's controls in tab order.
[[nodiscard]] std::span<const OptionControl> SaveOptionControls() noexcept;

// The dialog of «Сохранить вращение…»: the same controls, with the list of
// steps and its label after the zoom's.
inline constexpr Size kTurnSaveOptionsClientSize{300, 140};
[[nodiscard]] std::span<const OptionControl> TurnSaveOptionControls() noexcept;

// The steps the list offers, in degrees, each a whole turn of frames
// (turn.h), and the one offered at first: 72 frames, a smooth turn in a
// file that fits a slide.
inline constexpr double kTurnSteps[] = {1, 2, 3, 5, 10, 15, 30, 45};
inline constexpr double kFirstTurnStep = 5;

// A line of the step list: the step and the frames it makes, as
// "5° (72 кадра)".
[[nodiscard]] std::string StepChoiceText(double step);

// The control of that name in the plain dialog, or else in the turn's;
// throws std::out_of_range for an unknown name.
[[nodiscard]] const OptionControl& FindOptionControl(std::string_view name);

// A line of the zoom list: the zoom and the size of the saved picture, a
// plot area of `picture` pixels enlarged `zoom` times, as "×3 (1899 × 1725)".
[[nodiscard]] std::string ZoomChoiceText(int zoom, Size picture);

}  // namespace crystal::form

// The save options dialog as data, for both front-ends to build from: how
// much to enlarge the saved picture and whether its background stays clear.
// The save item opens it, modal to the main window, before the file dialog.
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

// The control of that name; throws std::out_of_range for an unknown name.
[[nodiscard]] const OptionControl& FindOptionControl(std::string_view name);

// A line of the zoom list: the zoom and the size of the saved picture, a
// plot area of `picture` pixels enlarged `zoom` times, as "×3 (1899 × 1725)".
[[nodiscard]] std::string ZoomChoiceText(int zoom, Size picture);

}  // namespace crystal::form

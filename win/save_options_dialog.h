// The save options dialog on Windows, built from its description
// (save_options_form.h): a dialog of the system's, so that Tab, the
// mnemonics, Enter and Esc work as in any other, whose controls are the
// system's own in the main window's font, at the description's places scaled
// to the font's text height as the main window's are.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "form/form.h"
#include "picture/picture_file.h"
#include "session/window_port.h"

namespace crystal::win {

// The main window's font and the height of its digit "0".
struct DialogFont {
  HFONT handle = nullptr;
  int textHeight = form::kDesignedTextHeight;
};

// The dialog item id of a control of the description: IDOK for the save
// button, IDCANCEL for the cancel button.
[[nodiscard]] int SaveOptionControlId(std::string_view name);

// The dialog, modal to `owner` and centred over it, offering `current` for a
// plot area of `picture` pixels; empty when the user cancels.
[[nodiscard]] std::optional<PictureOptions> AskSaveOptions(HWND owner, const DialogFont& font,
                                                           const PictureOptions& current, form::Size picture);

// The turn's dialog, with the step list (form::TurnSaveOptionControls).
[[nodiscard]] std::optional<session::TurnSaveOptions> AskTurnSaveOptions(HWND owner, const DialogFont& font,
                                                                         const session::TurnSaveOptions& current,
                                                                         form::Size picture);

}  // namespace crystal::win

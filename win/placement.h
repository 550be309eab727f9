// Where a window the main window opens goes: centred over its owner and
// kept on the owner's monitor, clear of the task bar.
#pragma once

#include <windows.h>

#include "form/form.h"

namespace crystal::win {

// The outer place, in screen coordinates, of a window of style `style`
// whose client area is `client` large, centred over `owner`.
[[nodiscard]] RECT FrameCentredOver(HWND owner, form::Size client, DWORD style);

}  // namespace crystal::win

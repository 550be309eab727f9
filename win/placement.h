// Where the windows go: the main window at its designed place, kept on its
// monitor; a window the main window opens centred over its owner and kept on
// the owner's monitor; both clear of the task bar.
#pragma once

#include <windows.h>

#include "form/form.h"

namespace crystal::win {

// A place of the form's, as the system's rectangle of its edges.
[[nodiscard]] RECT ToRect(const form::Rect& r);

// The outer place, in screen coordinates, of a window designed to stand at
// `designed`: there where the work area of the monitor it is most on holds
// it, else moved into that area and if need be shrunk.
[[nodiscard]] RECT FittedToMonitor(const form::Rect& designed);

// The outer place, in screen coordinates, of a window of style `style`
// whose client area is `client` large, centred over `owner`.
[[nodiscard]] RECT FrameCentredOver(HWND owner, form::Size client, DWORD style);

}  // namespace crystal::win

// The program's own drawings, made in code so that the window, the desktop
// icon and the tests share one source: the window icon, the explanatory
// picture beside the parameter fields, the exit button's door and the
// Windows program file's own icon.
#pragma once

#include <QImage>

namespace crystal {

// 32 x 32, opaque: a cube in oblique view, black edges, a red atom at each of
// its eight corners, on a cyan ground.
[[nodiscard]] QImage DrawWindowIcon();

// 185 x 132 in 24-bit colour: the axes, the angle Alpha and the atom radius.
// Its three lowest rows are plain background (the window shows 129 rows).
[[nodiscard]] QImage DrawExplanatoryPicture();

// 18 x 18 with a transparent ground: an open door in its frame.
[[nodiscard]] QImage DrawDoorGlyph();

// 32 x 32 with a transparent ground: a plain program window, blue caption
// bar over a white client area. The Windows program file carries it for
// itself, and its task-bar entry shows it: a stock picture for a program,
// not the crystal of the window icon.
[[nodiscard]] QImage DrawApplicationIcon();

}  // namespace crystal

// A place of the window's description as a Qt rectangle, in the window's
// pixels.
#pragma once

#include <QRect>

#include "form/form.h"

namespace crystal {

inline QRect ToQRect(const form::Rect& place) { return {place.Left, place.Top, place.Width, place.Height}; }

}  // namespace crystal

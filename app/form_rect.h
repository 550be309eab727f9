// A place of the window's description as a Qt rectangle, in the window's
// pixels, and a Qt rectangle as a place.
#pragma once

#include <QRect>

#include "form/form.h"

namespace crystal {

inline QRect ToQRect(const form::Rect& place) { return {place.Left, place.Top, place.Width, place.Height}; }

inline form::Rect ToFormRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

}  // namespace crystal

// What a screen reader reads of the window's widgets, over Qt's
// accessibility (AT-SPI on Linux): each component's name from the form's
// description (accessible_names.h), its labels made its buddies,
// the pictures as graphics that say what they show.
#pragma once

#include <QWidget>
#include <map>
#include <string_view>

namespace crystal {

// Names every component of the form among `made`, the widgets made for them
// by their names, and makes each the buddy of its labels.
void NameForScreenReaders(const std::map<std::string_view, QWidget*>& made);

}  // namespace crystal

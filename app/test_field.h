// The test field Edit5: the view parameters as the last axes-and-crystal
// command took them, for checking what the program made of the typed texts.
#pragma once

#include <QString>

#include "commands.h"

class QLineEdit;

namespace crystal {

// "Alpha°; scale; atom size", e.g. "30°; 1,5; 10", numbers to six
// significant digits with the user's decimal symbol; short enough for the
// field's width.
[[nodiscard]] QString TakenViewText(const TakenView& view, char32_t decimalSymbol);

// One line for each value, Alpha and Beta in radians too.
[[nodiscard]] QString TakenViewToolTip(const TakenView& view, char32_t decimalSymbol);

// Shows `view` in the field and its tool tip.
void ShowTakenView(QLineEdit& field, const TakenView& view, char32_t decimalSymbol);

}  // namespace crystal

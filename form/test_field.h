// The test field Edit5: the view parameters as the last axes-and-crystal
// command took them, for checking what the program made of the typed texts.
// UTF-8 texts that each front-end puts into its field and the field's tool tip.
#pragma once

#include <string>

#include "core/commands.h"

namespace crystal::form {

// "Alpha°; scale; atom size", e.g. "30°; 1,5; 10", numbers to six
// significant digits with the user's decimal symbol; short enough for the
// field's width.
[[nodiscard]] std::string TakenViewText(const TakenView& view, char32_t decimalSymbol);

// One line for each value, Alpha and Beta in radians too.
[[nodiscard]] std::string TakenViewToolTip(const TakenView& view, char32_t decimalSymbol);

// In words, for the plot area's description a screen reader reads:
// "Alpha 30°, масштаб 1,5, размер атомов 10 пикс.".
[[nodiscard]] std::string TakenViewInWords(const TakenView& view, char32_t decimalSymbol);

}  // namespace crystal::form

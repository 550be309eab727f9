// The three parameter fields: text in the user's decimal notation to numbers,
// and the view parameters that the axes-and-crystal command stores from them.
#pragma once

#include <string_view>

#include "core/arith.h"
#include "core/plot_state.h"

namespace crystal {

// Converts a field's text (UTF-8) with the user's decimal symbol; raises
// ConversionError quoting the whole text when it is not a number or lies
// beyond the extended range.
[[nodiscard]] Extended ConvertParameter(std::string_view text, char32_t decimalSeparator);

// A field's value as a real field of the plot state stores it: converted,
// then rounded to a double, which raises the overflow error beyond its range.
[[nodiscard]] double StoredParameter(std::string_view text, char32_t decimalSeparator);

// The texts of the three parameter fields as the command reads them.
struct ParameterTexts {
  std::string_view alpha;     // Edit1, degrees
  std::string_view scale;     // Edit2
  std::string_view atomSize;  // Edit3, pixels
  char32_t decimalSeparator = U'.';
};

// Converts and stores Alpha (degrees), Scale and AtomSize, then
// AngleQuotient, Alpha (radians) and Beta, each store done before the next
// text is converted: a failure leaves exactly the earlier fields changed.
// Returns Alpha in degrees as it was stored, which the radians overwrite.
double StoreViewParameters(PlotState& s, const ParameterTexts& texts);

}  // namespace crystal

// The Scale proposed when a structure is opened: the one write into Edit2,
// made by that action alone, so that a structure of any size first shows
// its cell as large as the sample cell shows at the scale the manual
// suggests.
#pragma once

#include <string>

namespace crystal::form {

// The sample coordinate file's cell is 100 file units wide: 50 pixels at
// Scale 0.5. A structure's cell looks that size when its longest edge takes
// as many pixels.
inline constexpr double kProposedCellPixels = 50;

// kProposedCellPixels / `longestEdge` (a positive edge in ångström), in
// pixels per ångström, to three significant digits, as the text Edit2 then
// holds: "8,87", "14", "0,5" - no trailing zeros, the user's decimal
// symbol. The parameter fields read it back as exactly the decimal written.
[[nodiscard]] std::string ProposedScaleText(double longestEdge, char32_t decimalSymbol);

}  // namespace crystal::form

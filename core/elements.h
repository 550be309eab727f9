// How each chemical element looks in a drawing: the customary colour that
// molecular viewers share, and its covalent radius, which sets its size
// beside the others.
#pragma once

#include <string_view>

#include "plotarea/raster.h"

namespace crystal {

inline constexpr int kElementCount = 118;

struct ElementLook {
  int atomicNumber = 0;  // 0: unknown
  std::string_view symbol;
  TColor color = 0;
  double radius = 0;  // covalent, ångström
};

// The look of an element unknown to the table: a neutral grey of its own and
// a middling radius.
inline constexpr ElementLook kUnknownElement{0, "", 0xA0A0A0, 1.50};

// The element of `atomicNumber` when it is 1 to 118, else the one whose
// symbol is `symbol` (letter case aside), else kUnknownElement.
[[nodiscard]] const ElementLook& LookOfElement(int atomicNumber, std::string_view symbol) noexcept;

}  // namespace crystal

// From scaled crystal coordinates to pixels of the plot area, in an oblique
// view whose three axes meet at the plot origin (336, 316). Reads its inputs
// from the plot state and leaves Phi, Radius and Psi there.
#pragma once

#include <cstdint>

#include "core/plot_state.h"

namespace crystal {

inline constexpr std::int32_t kOriginX = 336;
inline constexpr std::int32_t kOriginY = 316;
inline constexpr std::int32_t kAxisLength = 350;

// Far ends of the X axis (from Alpha, radians) and of the Y axis (from Beta).
[[nodiscard]] std::int32_t XAxisEndX(const PlotState& s);
[[nodiscard]] std::int32_t XAxisEndY(const PlotState& s);
[[nodiscard]] std::int32_t YAxisEndX(const PlotState& s);
[[nodiscard]] std::int32_t YAxisEndY(const PlotState& s);

// Left and top edges of the atom's box; callers store ScaledX, ScaledY and
// ScaledZ first and pass ScaledX (ScreenX) or ScaledY (ScreenY).
[[nodiscard]] std::int32_t ScreenX(PlotState& s, double X);
[[nodiscard]] std::int32_t ScreenY(PlotState& s, double Y);

}  // namespace crystal

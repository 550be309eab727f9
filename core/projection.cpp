#include "core/projection.h"

#include "core/arith.h"

namespace crystal {
namespace {

// A point at the given angle on a circle of the axis length around `center`,
// one coordinate at a time: round(trig(angle) x 350 + center).
std::int32_t AxisEnd(Extended trigOfAngle, std::int32_t center) {
  return RoundLow32(Add(Mul(trigOfAngle, kAxisLength), center));
}

// Steps 1 to 3, shared by both edges: Phi is the atom's angle in the
// horizontal plane and Radius its distance from the vertical axis. Each field
// is stored only once its step has succeeded.
void StorePhiAndRadius(PlotState& s, double planeX, double planeY) {
  s.Phi = StoreDouble(Div(Add(planeX, kOffset), Add(planeY, kOffset)));
  s.Phi = StoreDouble(ArcTan(s.Phi));
  s.Radius = RoundLow32(Div(planeX, Sin(s.Phi)));
}

}  // namespace

// The X axis runs to the left, so its x is the only one taken away from the
// origin.
std::int32_t XAxisEndX(const PlotState& s) { return RoundLow32(Sub(kOriginX, Mul(Cos(s.Alpha), kAxisLength))); }

std::int32_t XAxisEndY(const PlotState& s) { return AxisEnd(Sin(s.Alpha), kOriginY); }
std::int32_t YAxisEndX(const PlotState& s) { return AxisEnd(Cos(s.Beta), kOriginX); }
std::int32_t YAxisEndY(const PlotState& s) { return AxisEnd(Sin(s.Beta), kOriginY); }

std::int32_t ScreenX(PlotState& s, double X) {
  StorePhiAndRadius(s, X, s.ScaledY);
  s.Psi = StoreDouble(Add(s.Phi, s.Beta));
  return RoundLow32(Add(Mul(Cos(s.Psi), s.Radius), kOriginX));
}

std::int32_t ScreenY(PlotState& s, double Y) {
  StorePhiAndRadius(s, s.ScaledX, Y);
  s.Psi = StoreDouble(Sub(kTurn, Add(s.Phi, s.Beta)));
  return RoundLow32(Sub(Add(Mul(Cos(s.Psi), s.Radius), kOriginY), s.ScaledZ));
}

}  // namespace crystal

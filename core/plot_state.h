// The one record that the plotting core shares for the whole run: the view
// parameters that the axes-and-crystal command sets and the copies command
// reuses, the atom table that every reading of the coordinate file fills, the
// copies command's work copies, and the scratch values through which a command
// hands the atom being drawn to the projection. Zero at start, never reset.
#pragma once

#include <array>
#include <cstdint>

namespace crystal {

inline constexpr int kAtomCount = 18;

// 18 doubles indexed from 1: there is no atom 0.
class AtomArray {
 public:
  [[nodiscard]] double& operator[](int i) { return values_[static_cast<std::size_t>(i - 1)]; }
  [[nodiscard]] double operator[](int i) const { return values_[static_cast<std::size_t>(i - 1)]; }
  friend bool operator==(const AtomArray&, const AtomArray&) = default;

 private:
  std::array<double, kAtomCount> values_{};
};

struct PlotState {
  // View parameters.
  double Alpha = 0;           // degrees after conversion, radians a few steps later
  double AngleQuotient = 0;   // 180 / (Alpha + 0.001), Alpha still in degrees
  double Beta = 0;            // 1.57 - Alpha, radians
  double Scale = 0;           // file units to pixels
  std::int32_t AtomSize = 0;  // width and height of an atom's box, pixels

  // Atom table and the copies command's work copies.
  AtomArray x, y, z;
  AtomArray x1, y1, z1;

  // Scratch values of the atom being projected.
  double ScaledX = 0, ScaledY = 0, ScaledZ = 0;
  double Phi = 0;
  std::int32_t Radius = 0;
  double Psi = 0;

  friend bool operator==(const PlotState&, const PlotState&) = default;
};

}  // namespace crystal

// Structures built by hand for the tests and the benchmarks, as the
// structure reader would hand them over: fractional places in the closed
// cell and their Cartesian places through the cell's edges.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/structure.h"

namespace crystal::testing {

struct SiteOf {
  std::string element;
  int atomicNumber = 0;
  Vector3 fractional;
};

// The edges a, b and c in Cartesian ångström, a along x, b in the xy plane.
[[nodiscard]] std::array<Vector3, 3> CellEdges(const CellParameters& cell);

[[nodiscard]] std::shared_ptr<const Structure> MakeStructure(const CellParameters& cell,
                                                             const std::vector<SiteOf>& sites);

// Diamond: the 18 places of the sample coordinate file, divided by 100.
[[nodiscard]] std::shared_ptr<const Structure> DiamondCell(double a = 3.567);

// Rock salt: 14 sodium places of the face-centred cell and 13 chlorine ones.
[[nodiscard]] std::shared_ptr<const Structure> RockSaltCell(double a = 5.64);

// A cubic cell of edge a holding `count` atoms of three elements on a
// regular grid inside it (no atom on a face), for the benchmarks.
[[nodiscard]] std::shared_ptr<const Structure> GridCell(std::size_t count, double a);

}  // namespace crystal::testing

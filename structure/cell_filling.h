// The closed cell filled from a structure's sites and its space group's
// operations, in fractional coordinates. Standard C++ only: the CIF reader
// (cif_reader.cpp) hands the sites and operations over, and the tests and the
// fuzz target check the filling on its own.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/structure.h"

namespace crystal {

// x' = R x + t in fractional coordinates. R's entries are -1, 0 or 1, as in
// every conventional setting of a space group; t is in 24ths of the edges,
// the finest fraction a space group's translations need (1/8 aside, which
// only changes of origin use).
struct SymmetryOperation {
  static constexpr int kTranslationDenominator = 24;
  std::array<std::array<int, 3>, 3> rotation{};
  std::array<int, 3> translation{};  // in 24ths, each in [0, 24)
  friend bool operator==(const SymmetryOperation&, const SymmetryOperation&) = default;
};

[[nodiscard]] constexpr SymmetryOperation IdentityOperation() {
  return {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}};
}

// An atom site as the file lists it.
struct AtomSite {
  std::string element;
  int atomicNumber = 0;
  std::string label;
  Vector3 fractional;  // any real numbers: the operations wrap them into the cell
  double occupancy = 1;
};

// Two places closer than this in every fractional coordinate are one place,
// so that a site on a special position, which its operations give more than
// once within the file's rounding ("0.3333" for a third), is drawn once. A
// coordinate this close to 0 or 1 lies on the cell's face. In a cell of
// 30 Å it is 0.06 Å, far below any distance between two atoms.
inline constexpr double kMergeTolerance = 0.002;

// Every atom of the closed cell, fractional coordinates only (Cartesian ones
// zero): each site's images under the operations, wrapped into the cell, in
// the order of the sites and then of the operations. An image that falls on a
// place already taken is dropped; where two sites share a place (a mixed or
// disordered site), the one with the higher occupancy, on a tie the earlier,
// names the atom there. An atom on a face, edge or corner then appears at
// each of its equivalent places with coordinates 0 and 1. Nothing when the
// cell would hold more than `maxAtoms` atoms.
[[nodiscard]] std::optional<std::vector<StructureAtom>> FillCell(const std::vector<AtomSite>& sites,
                                                                 const std::vector<SymmetryOperation>& operations,
                                                                 std::size_t maxAtoms);

}  // namespace crystal

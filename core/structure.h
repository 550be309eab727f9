// A crystal structure as the commands draw it: its cell and every atom of the
// closed cell, in Cartesian ångström. A value, made by the structure reader
// (structure/cif_reader.h) or by hand; nothing here reads a file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace crystal {

struct Vector3 {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

// The cell's edges in ångström and the angles between them in degrees:
// alpha between b and c, beta between a and c, gamma between a and b.
struct CellParameters {
  double a = 0, b = 0, c = 0;
  double alpha = 90, beta = 90, gamma = 90;
  friend bool operator==(const CellParameters&, const CellParameters&) = default;
};

struct StructureAtom {
  std::string element;  // the symbol as the periodic table writes it: "Na", "C"
  int atomicNumber = 0;
  std::string label;   // the site's label in the file: "Na1"
  Vector3 fractional;  // each coordinate in [0, 1]
  Vector3 cartesian;   // ångström, by the cell's orthogonalisation
  friend bool operator==(const StructureAtom&, const StructureAtom&) = default;
};

struct Structure {
  std::string name;             // the file's name for it, else the file's own name
  std::string blockName;        // the data block it was read from, without "data_"
  std::size_t blockNumber = 1;  // that block's place among the file's blocks, from 1
  std::size_t blockCount = 1;   // how many blocks the file holds
  std::string formula;          // the sum formula: "Na Cl", "C"
  std::string spaceGroup;       // Hermann-Mauguin symbol: "F m -3 m"
  CellParameters cell;
  // The cell's edges a, b and c in Cartesian ångström: a along x, b in the
  // xy plane, c making a right-handed set.
  std::array<Vector3, 3> edges{};
  // Every atom inside the closed cell: one on a face, edge or corner at each
  // of its equivalent places with coordinates 0 and 1; places that symmetry
  // makes equal once.
  std::vector<StructureAtom> atoms;
  friend bool operator==(const Structure&, const Structure&) = default;
};

// The most atoms a cell may hold and still be drawn.
inline constexpr std::size_t kMaxCellAtoms = 50'000;

}  // namespace crystal

/*
 * Builds crystal structures from lists of sites in fractional coordinates. Each ready-made cell
 * fills such a list and passes it to MakeStructure, which works out the cell's edges first,
 * because every atom's Cartesian place is computed from them.
 */
#include "testsupport/structures.h"

#include <cmath>
#include <numbers>

namespace crystal::testing {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

Vector3 Cartesian(const std::array<Vector3, 3>& edges, const Vector3& f) {
  return Vector3{f.x * edges[0].x + f.y * edges[1].x + f.z * edges[2].x,
                 f.x * edges[0].y + f.y * edges[1].y + f.z * edges[2].y,
                 f.x * edges[0].z + f.y * edges[1].z + f.z * edges[2].z};
}

// A right angle's cosine as exactly 0, so that an orthogonal cell's edges
// lie on the axes.
double CosOf(double degrees) { return degrees == 90 ? 0 : std::cos(degrees * kDegree); }

}  // namespace

std::array<Vector3, 3> CellEdges(const CellParameters& cell) {
  const double cosAlpha = CosOf(cell.alpha), cosBeta = CosOf(cell.beta);
  const double cosGamma = CosOf(cell.gamma), sinGamma = std::sin(cell.gamma * kDegree);
  const double cx = cell.c * cosBeta;
  // Follows from the dot product of c and b, |b||c| cos alpha, once the x part is taken out; gamma
  // must not be 0 or 180 degrees, where the sine vanishes.
  const double cy = cell.c * (cosAlpha - cosBeta * cosGamma) / sinGamma;
  // The z part is what remains of c's length, so angles that cannot form a cell give the root of a
  // negative number, NaN.
  return {Vector3{cell.a, 0, 0}, Vector3{cell.b * cosGamma, cell.b * sinGamma, 0},
          Vector3{cx, cy, std::sqrt(cell.c * cell.c - cx * cx - cy * cy)}};
}

std::shared_ptr<const Structure> MakeStructure(const CellParameters& cell, const std::vector<SiteOf>& sites) {
  auto structure = std::make_shared<Structure>();
  structure->cell = cell;
  structure->edges = CellEdges(cell);
  for (const SiteOf& site : sites) {
    structure->atoms.push_back(StructureAtom{site.element, site.atomicNumber, site.element + "1", site.fractional,
                                             Cartesian(structure->edges, site.fractional)});
  }
  return structure;
}

std::shared_ptr<const Structure> DiamondCell(double a) {
  // Eight corners, six face centres and four inner places; atoms on the boundary are listed at
  // each repeat.
  const double places[18][3] = {
      {0, 0, 0},     {1, 0, 0},     {0, 1, 0},          {0, 0, 1},          {1, 1, 0},          {1, 0, 1},
      {0, 1, 1},     {1, 1, 1},     {0.5, 0.5, 0},      {0.5, 0.5, 1},      {0.5, 0, 0.5},      {0.5, 1, 0.5},
      {0, 0.5, 0.5}, {1, 0.5, 0.5}, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.25}, {0.75, 0.25, 0.75}, {0.25, 0.75, 0.75},
  };
  std::vector<SiteOf> sites;
  for (const auto& p : places) sites.push_back({"C", 6, Vector3{p[0], p[1], p[2]}});
  return MakeStructure(CellParameters{a, a, a}, sites);
}

std::shared_ptr<const Structure> RockSaltCell(double a) {
  std::vector<SiteOf> sites;
  // Every place of the closed cell on the half grid: sodium where the
  // halves add up to an even number, chlorine where odd.
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 2; ++j) {
      for (int k = 0; k <= 2; ++k) {
        // The face centre (1, 1, 0) sums to 2 and is sodium; the cell's centre (1, 1, 1) sums to 3
        // and is chlorine.
        const bool sodium = (i + j + k) % 2 == 0;
        sites.push_back({sodium ? "Na" : "Cl", sodium ? 11 : 17, Vector3{i / 2.0, j / 2.0, k / 2.0}});
      }
    }
  }
  return MakeStructure(CellParameters{a, a, a}, sites);
}

std::shared_ptr<const Structure> GridCell(std::size_t count, double a) {
  // Rounded up so that the cube grid has room for every atom: 10 atoms give side 3, with 17 places
  // left empty.
  const auto side = static_cast<std::size_t>(std::ceil(std::cbrt(static_cast<double>(count))));
  const SiteOf kinds[] = {{"O", 8, {}}, {"Si", 14, {}}, {"Mg", 12, {}}};
  std::vector<SiteOf> sites;
  for (std::size_t n = 0; n < count; ++n) {
    SiteOf site = kinds[n % 3];
    const auto at = [side](std::size_t k) { return (static_cast<double>(k) + 0.5) / static_cast<double>(side); };
    // x runs fastest: with side 3, atom 5 has indices 2, 1 and 0, so it sits at (2.5/3, 1.5/3,
    // 0.5/3).
    site.fractional = Vector3{at(n % side), at(n / side % side), at(n / (side * side))};
    sites.push_back(site);
  }
  return MakeStructure(CellParameters{a, a, a}, sites);
}

}  // namespace crystal::testing

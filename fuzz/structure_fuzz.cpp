// The CIF reader on any bytes: it either raises exactly its own error, whose
// message names the file, or gives a structure of a text that begins as a
// CIF, with at least one atom and at most kMaxCellAtoms, every atom in the
// closed cell (each coordinate 0, 1 or at least the merge tolerance inside),
// no two closer than that tolerance, each at the Cartesian place its
// fractional one gives through the cell's edges, and the edges in the
// orientation and of the lengths the cell gives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "structure/cell_filling.h"
#include "structure/cif_reader.h"

namespace crystal::fuzz {
namespace {

bool InClosedCell(double f) { return f == 0 || f == 1 || (f >= kMergeTolerance && f <= 1 - kMergeTolerance); }

double Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Equal but for the rounding of a few operations on numbers of this size.
bool Near(double a, double b, double size) { return std::fabs(a - b) <= 1e-12 * std::max(size, 1.0); }

void CheckCell(const Structure& s) {
  const auto& [a, b, c] = s.edges;
  Require(a.y == 0 && a.z == 0 && b.z == 0 && c.z > 0);
  Require(Near(Length(a), s.cell.a, s.cell.a) && Near(Length(b), s.cell.b, s.cell.b) &&
          Near(Length(c), s.cell.c, s.cell.c));
}

void CheckAtoms(const Structure& s) {
  Require(!s.atoms.empty() && s.atoms.size() <= kMaxCellAtoms);
  const auto& [a, b, c] = s.edges;
  const double size = s.cell.a + s.cell.b + s.cell.c;
  for (const StructureAtom& atom : s.atoms) {
    const Vector3& f = atom.fractional;
    Require(InClosedCell(f.x) && InClosedCell(f.y) && InClosedCell(f.z));
    Require(!atom.element.empty() && atom.atomicNumber >= 1 && atom.atomicNumber <= 118);
    const Vector3& p = atom.cartesian;
    Require(Near(p.x, f.x * a.x + f.y * b.x + f.z * c.x, size) && Near(p.y, f.y * b.y + f.z * c.y, size) &&
            Near(p.z, f.z * c.z, size));
  }
  // No two atoms closer than the tolerance in every coordinate: a sweep
  // along x over the atoms in the order of their x.
  std::vector<std::size_t> byX(s.atoms.size());
  std::iota(byX.begin(), byX.end(), std::size_t{0});
  const auto at = [&](std::size_t k) { return s.atoms[byX[k]].fractional; };
  std::sort(byX.begin(), byX.end(),
            [&](std::size_t i, std::size_t j) { return s.atoms[i].fractional.x < s.atoms[j].fractional.x; });
  for (std::size_t i = 0; i < byX.size(); ++i) {
    for (std::size_t j = i + 1; j < byX.size() && at(j).x - at(i).x < kMergeTolerance; ++j) {
      Require(std::fabs(at(j).y - at(i).y) >= kMergeTolerance || std::fabs(at(j).z - at(i).z) >= kMergeTolerance);
    }
  }
}

}  // namespace
}  // namespace crystal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crystal;
  using namespace crystal::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Structure s;
  try {
    s = ParseStructure(text, "fuzz.cif");
  } catch (const StructureError& e) {
    Require(e.Message().starts_with("Не удалось прочитать структуру из файла «fuzz.cif»"));
    return 0;
  }
  Require(LooksLikeCif(text));
  Require(s.blockNumber >= 1 && s.blockNumber <= s.blockCount);
  Require(!s.name.empty() && !s.formula.empty());
  CheckCell(s);
  CheckAtoms(s);
  return 0;
}

// The closed cell's filling on its own: where two places count as one, and
// the limit of atoms.
#include "structure/cell_filling.h"

#include <gtest/gtest.h>

#include <vector>

namespace crystal {
namespace {

AtomSite Site(const char* label, Vector3 f) { return {"Si", 14, label, f, 1}; }

TEST(CellFillingTest, PlacesCloserThanTheToleranceAreOne) {
  const double near = kMergeTolerance * 0.9, apart = kMergeTolerance * 1.1;
  const struct {
    Vector3 first, second;
    std::size_t atoms;
  } cases[] = {
      {{0.5, 0.5, 0.5}, {0.5 + near, 0.5 - near, 0.5}, 1},
      {{0.5, 0.5, 0.5}, {0.5 + apart, 0.5, 0.5}, 2},
      {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5 - apart}, 2},
      // Across the cell's face: both lie on it, at 0 and 1.
      {{0.5, 0.5, near / 2}, {0.5, 0.5, 1 - near / 2}, 2},
      {{0.5, 0.5, -near / 2}, {0.5, 0.5, 3 + near / 2}, 2},
      // Just inside the faces: two atoms, neither on a face.
      {{0.5, 0.5, apart}, {0.5, 0.5, 1 - apart}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first.z << ' ' << c.second.x << ' ' << c.second.z);
    const auto atoms = FillCell({Site("A", c.first), Site("B", c.second)}, {IdentityOperation()}, 100);
    ASSERT_TRUE(atoms);
    EXPECT_EQ(atoms->size(), c.atoms);
    for (const StructureAtom& atom : *atoms) {
      for (const double f : {atom.fractional.x, atom.fractional.y, atom.fractional.z}) {
        EXPECT_TRUE(f >= 0 && f <= 1) << f;
        EXPECT_TRUE(f == 0 || f == 1 || (f >= kMergeTolerance && f <= 1 - kMergeTolerance)) << f;
      }
    }
  }
}

TEST(CellFillingTest, TheLimitCountsEveryImage) {
  // A corner atom: eight images.
  const std::vector<AtomSite> corner{Site("A", {0, 0, 0})};
  EXPECT_EQ(FillCell(corner, {IdentityOperation()}, 8)->size(), 8U);
  EXPECT_FALSE(FillCell(corner, {IdentityOperation()}, 7));
  const std::vector<AtomSite> inside{Site("A", {0.25, 0.25, 0.25}), Site("B", {0.75, 0.75, 0.75})};
  EXPECT_EQ(FillCell(inside, {IdentityOperation()}, 2)->size(), 2U);
  EXPECT_FALSE(FillCell(inside, {IdentityOperation()}, 1));
}

}  // namespace
}  // namespace crystal

// The CIF reader on small CIF texts: the cell's atoms and their places for
// structures of several crystal systems and settings, the space group from
// operations, symbols and numbers, the names, and the errors.
#include "structure/cif_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "structure/cell_filling.h"

namespace crystal {
namespace {

using namespace std::string_literals;

// Leaves room for floating-point rounding only, so a place written to four digits has to be looked
// up by the same digits: 0.3333 for the zinc of the hexagonal cell, not 1.0 / 3.
constexpr double kExact = 1e-9;  // Å, and fractional units

// The name passed here stands in for the path of a file. It comes back as the structure's name
// when the text gives none, and at the head of each error message.
Structure Parse(std::string_view text) { return ParseStructure(text, "test.cif"); }

// How many atoms of each element the cell holds.
std::map<std::string, int> ElementCounts(const Structure& s) {
  // Counts atoms of the closed cell, images on opposite faces included: the one caesium site of
  // CsCl, at a corner, gives 8, and the chlorine in the middle 1.
  std::map<std::string, int> counts;
  for (const StructureAtom& atom : s.atoms) ++counts[atom.element];
  return counts;
}

// The atoms' fractional places, rounded to a millionth, for comparing sets.
std::set<std::array<long, 3>> Places(const Structure& s) {
  std::set<std::array<long, 3>> places;
  for (const StructureAtom& atom : s.atoms) {
    const Vector3& f = atom.fractional;
    // Whole numbers make the places comparable with ==, which sums such as 1/4 - 0.3 + 1 would not
    // be as doubles. Two atoms at one place collapse into one entry, so a test that cares about
    // doubles has to check the number of atoms too.
    places.insert({std::lround(f.x * 1e6), std::lround(f.y * 1e6), std::lround(f.z * 1e6)});
  }
  return places;
}

// Finds the atom at a fractional place, or null. Nothing is wrapped into the cell: 0 and 1 are
// different places here, which lets a test ask for each image on a face. The pointer leads into
// `s.atoms`, so the structure has to outlive it.
const StructureAtom* AtomAt(const Structure& s, Vector3 f) {
  const auto found = std::find_if(s.atoms.begin(), s.atoms.end(), [&](const StructureAtom& atom) {
    return std::fabs(atom.fractional.x - f.x) < kExact && std::fabs(atom.fractional.y - f.y) < kExact &&
           std::fabs(atom.fractional.z - f.z) < kExact;
  });
  return found == s.atoms.end() ? nullptr : &*found;
}

// Compares each component by itself, so one call can report up to three failures. It serves places
// in Å, for atoms and for the cell's edges.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kExact);
  EXPECT_NEAR(actual.y, expected.y, kExact);
  EXPECT_NEAR(actual.z, expected.z, kExact);
}

// The atom sites' loop that most texts here share: label and place.
constexpr std::string_view kSite =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";

// A CIF: `head`, then the sites, one a line.
std::string WithSites(std::string_view head, std::string_view sites) {
  // `head` has to end with a line break, or `loop_` would join its last value. `sites` may go on
  // past the rows, even into further data blocks.
  return std::string(head) + std::string(kSite) + std::string(sites);
}

// The same with each site's type symbol after its label.
std::string WithTypedSites(std::string_view head, std::string_view sites) {
  // The column names end with a line break and the rows are left to `sites`, so its text may begin
  // with one more column, as the test of shared places does with the occupancy.
  return std::string(head) +
         "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_"
         "z\n" +
         std::string(sites);
}

// --- Structures ---------------------------------------------------------------

const std::string kRockSalt = WithTypedSites(R"(# rock salt, from its Hermann-Mauguin symbol alone
data_NaCl
_chemical_name_mineral 'Halite'
_chemical_formula_sum 'Cl Na'
_cell_length_a 5.6402(3)
_cell_length_b 5.6402(3)
_cell_length_c 5.6402(3)
_cell_angle_alpha 90
_cell_angle_beta 90
_cell_angle_gamma 90
_symmetry_space_group_name_H-M 'F m -3 m'
)",
                                             R"(Na1 Na1+ 0 0 0
Cl1 Cl1- 0.5 0.5 0.5
)");

// Two sites and a symbol give the whole closed cell: the F centring and the images on opposite
// faces, edges and corners have to be worked out from the symbol alone.
TEST(CifStructureTest, RockSaltFillsTheClosedCell) {
  const Structure s = Parse(kRockSalt);
  EXPECT_EQ(s.name, "Halite");
  EXPECT_EQ(s.formula, "Cl Na");
  EXPECT_EQ(s.spaceGroup, "F m -3 m");
  EXPECT_EQ(s.blockName, "NaCl");
  // The uncertainty in brackets is left out of the number: 5.6402(3) is read as 5.6402.
  EXPECT_EQ(s.cell, (CellParameters{5.6402, 5.6402, 5.6402, 90, 90, 90}));
  EXPECT_EQ(s.atoms.size(), 27U);
  // Sodium has 8 corners and 6 face centres, 14 in all; chlorine has 12 edge centres and the
  // middle of the cell, 13. Together they are the 27 atoms above.
  EXPECT_EQ(ElementCounts(s), (std::map<std::string, int>{{"Cl", 13}, {"Na", 14}}));
  // The corners, the face centres and the edge centres at 0 and at 1.
  for (const Vector3 f : {Vector3{0, 0, 0}, Vector3{1, 1, 1}, Vector3{1, 0, 1}, Vector3{0.5, 0.5, 1}}) {
    const StructureAtom* atom = AtomAt(s, f);
    ASSERT_NE(atom, nullptr) << f.x << ' ' << f.y << ' ' << f.z;
    EXPECT_EQ(atom->element, "Na");
    EXPECT_EQ(atom->atomicNumber, 11);
    // An image made by symmetry keeps the label of the site it came from.
    EXPECT_EQ(atom->label, "Na1");
  }
  const StructureAtom* edge = AtomAt(s, {0.5, 1, 0});
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->element, "Cl");
  // With right angles each coordinate is the fraction times its edge: 0.5 * 5.6402 = 2.8201, and 1
  // * 5.6402 for the far face.
  ExpectNear(edge->cartesian, {2.8201, 5.6402, 0});
  ExpectNear(s.edges[0], {5.6402, 0, 0});
  ExpectNear(s.edges[1], {0, 5.6402, 0});
  ExpectNear(s.edges[2], {0, 0, 5.6402});
}

// The text gives no angles, no name and no formula, so this also covers what stands in for them:
// right angles, the file's name, and a formula worked out from the atoms.
TEST(CifStructureTest, CaesiumChlorideFromItsTableNumber) {
  const Structure s = Parse(WithSites(R"(data_CsCl
_cell_length_a 4.123
_cell_length_b 4.123
_cell_length_c 4.123
_space_group_IT_number 221
)",
                                      R"(Cs1 0 0 0
Cl1 0.5 0.5 0.5
)"));
  EXPECT_EQ(s.spaceGroup, "P m -3 m");
  EXPECT_EQ(ElementCounts(s), (std::map<std::string, int>{{"Cl", 1}, {"Cs", 8}}));
  // The formula takes a corner atom once, not once for each of its eight images, or it would read
  // "Cl Cs8".
  EXPECT_EQ(s.formula, "Cl Cs");
  EXPECT_EQ(s.name, "test.cif");
  ExpectNear(AtomAt(s, {0.5, 0.5, 0.5})->cartesian, {2.0615, 2.0615, 2.0615});
}

// Diamond in its two origin choices: around a centre of inversion at the
// carbon atom (origin choice 1, the sample cell) or between two (choice 2).
std::string Diamond(std::string_view symmetry, std::string_view site) {
  // `symmetry` is one or more whole lines of tags without the last line break, which is added
  // after it; `site` is the three fractions of the only atom. The element has to come from the
  // label C1, as there is no type symbol.
  return "data_diamond\n_cell_length_a 3.567\n_cell_length_b 3.567\n_cell_length_c 3.567\n" + std::string(symmetry) +
         "\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 " +
         std::string(site) + "\n";
}

TEST(CifStructureTest, DiamondFromItsHallSymbolIsTheSampleCell) {
  // One carbon at the origin becomes 8 corners, 6 face centres and 4 atoms inside, the 18 that the
  // sample file lists.
  const Structure s = Parse(Diamond("_space_group_name_Hall 'F 4d 2 3 -1d'", "0 0 0"));
  EXPECT_EQ(s.spaceGroup, "F d -3 m");
  EXPECT_EQ(s.formula, "C");
  std::ifstream sample(CRYSTAL_SAMPLE_FILE);
  std::set<std::array<long, 3>> samplePlaces;
  // The sample file holds whole hundredths of the cell's edge, and Places() counts millionths,
  // hence the factor: 100 becomes 1'000'000, the far face. The loop ends at the first row that
  // doesn't read as three numbers.
  for (long x = 0, y = 0, z = 0; sample >> x >> y >> z;) samplePlaces.insert({x * 10'000, y * 10'000, z * 10'000});
  // Stops here if the sample file did not open or was read in part, so that the comparison below
  // is not made against an incomplete set.
  ASSERT_EQ(samplePlaces.size(), 18U);
  EXPECT_EQ(Places(s), samplePlaces);
  // The sets would hide an atom placed twice; the count shows it.
  EXPECT_EQ(s.atoms.size(), 18U);
}

TEST(CifStructureTest, DiamondOriginChoicesFromTheSymbol) {
  // Each row spells the group another way: a suffix :1 or :2, a letter S or Z, a separate tag for
  // the origin, or a Hall symbol. The number of atoms tells which origin was used.
  const struct {
    std::string_view symmetry;
    std::string_view site;
    std::size_t atoms;
  } cases[] = {
      {"_symmetry_space_group_name_H-M 'F d -3 m'", "0 0 0", 18},  // origin choice 1 unless told
      {"_symmetry_space_group_name_H-M 'F d -3 m:1'", "0 0 0", 18},
      {"_symmetry_space_group_name_H-M 'F d -3 m S'", "0 0 0", 18},
      // At origin choice 2 the atoms sit at 1/8 and 7/8, none on a face;
      // read at origin choice 1 the same site would give 32.
      {"_symmetry_space_group_name_H-M 'F d -3 m:2'", "0.125 0.125 0.125", 8},
      {"_symmetry_space_group_name_H-M 'F d -3 m Z'", "0.125 0.125 0.125", 8},
      {"_space_group_name_H-M_alt 'F d -3 m'\n_space_group_IT_coordinate_system_code 2", "0.125 0.125 0.125", 8},
      {"_space_group_name_Hall '-F 4vw 2vw 3'", "0.125 0.125 0.125", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symmetry);
    const Structure s = Parse(Diamond(c.symmetry, c.site));
    // The suffix that chose the origin is not part of the reported symbol, whichever way it was
    // written.
    EXPECT_EQ(s.spaceGroup, "F d -3 m");
    EXPECT_EQ(s.atoms.size(), c.atoms);
  }
  // The second origin's cell is the first's moved by an eighth of the diagonal.
  const Structure second = Parse(Diamond("_symmetry_space_group_name_H-M 'F d -3 m:2'", "0.125 0.125 0.125"));
  EXPECT_NE(AtomAt(second, {0.125, 0.125, 0.125}), nullptr);
  // Inversion through the origin takes 1/8 to 7/8, and the centring by (0, 1/2, 1/2) then gives
  // (7/8, 3/8, 3/8), with 11/8 brought back into the cell.
  EXPECT_NE(AtomAt(second, {0.875, 0.375, 0.375}), nullptr);
  EXPECT_NE(AtomAt(second, {0.375, 0.875, 0.375}), nullptr);
}

// Rutile with its sixteen operations listed: the group is named from them.
const std::string kRutile = WithSites(R"(data_rutile
_chemical_name_common 'titanium dioxide'
_chemical_name_mineral rutile
_cell_length_a 4.5937
_cell_length_b 4.5937
_cell_length_c 2.9587
_cell_angle_alpha 90
_cell_angle_beta 90
_cell_angle_gamma 90
loop_
_space_group_symop_operation_xyz
'x, y, z' '-x, -y, z' '-y+1/2, x+1/2, z+1/2' 'y+1/2, -x+1/2, z+1/2'
'-x+1/2, y+1/2, -z+1/2' 'x+1/2, -y+1/2, -z+1/2' 'y, x, -z' '-y, -x, -z'
'-x, -y, -z' 'x, y, -z' 'y+1/2, -x+1/2, -z+1/2' '-y+1/2, x+1/2, -z+1/2'
'x+1/2, -y+1/2, z+1/2' '-x+1/2, y+1/2, z+1/2' '-y, -x, z' 'y, x, z'
)",
                                      R"(Ti1 0 0 0
O1 0.3048 0.3048 0
)");

TEST(CifStructureTest, ListedOperationsExpandTheSites) {
  const Structure s = Parse(kRutile);
  // The text has no symbol, number or Hall symbol, so this name can come from the sixteen
  // operations alone.
  EXPECT_EQ(s.spaceGroup, "P 42/m n m");
  // The text also names the mineral, rutile; the common name is the one taken.
  EXPECT_EQ(s.name, "titanium dioxide");
  EXPECT_EQ(s.formula, "O2 Ti");
  // Titanium is at 8 corners and in the middle. Of the four oxygens two lie inside at z = 1/2, and
  // two on the face z = 0, repeated at z = 1, which makes 6. The formula above counts each face
  // pair once: 4 O to 2 Ti, reduced to O2 Ti.
  EXPECT_EQ(ElementCounts(s), (std::map<std::string, int>{{"O", 6}, {"Ti", 9}}));
  // 1 - 0.3048 = 0.6952, looked up on the upper face to check the image of the one at z = 0.
  EXPECT_NE(AtomAt(s, {0.6952, 0.6952, 1}), nullptr);
  ExpectNear(AtomAt(s, {0.8048, 0.1952, 0.5})->cartesian, {0.8048 * 4.5937, 0.1952 * 4.5937, 0.5 * 2.9587});
}

TEST(CifStructureTest, OperationsOfTheOlderTagAndOfNoTabulatedSetting) {
  // A mirror at z = 1/8 alone: no setting of the tables, so the file's own
  // symbol names it.
  const Structure s = Parse(WithSites(R"(data_m
_cell_length_a 3
_cell_length_b 4
_cell_length_c 5
_symmetry_space_group_name_H-M 'P 1 1 m (origin at z = 1/8)'
loop_
_symmetry_equiv_pos_as_xyz
x,y,-z+1/4
)",
                                      R"(Si1 0.5 0.5 0.3
)"));
  // With operations listed the symbol serves as a name only, so one that is in no table is kept as
  // it stands; alone, such a symbol is an error, as 'P 9' is below.
  EXPECT_EQ(s.spaceGroup, "P 1 1 m (origin at z = 1/8)");
  // The list has only the mirror, yet the site's own place is there too. The mirror gives 1/4 -
  // 0.3 = -0.05, which is 0.95 once moved into the cell.
  EXPECT_EQ(Places(s), (std::set<std::array<long, 3>>{{500'000, 500'000, 300'000}, {500'000, 500'000, 950'000}}));
}

// Wurtzite with its thirds written to four places: the images of a site on
// a special position that the rounding keeps apart are one atom.
TEST(CifStructureTest, HexagonalCellMergesRoundedThirds) {
  const Structure s = Parse(WithTypedSites(R"(data_ZnO
_cell_length_a 3.2495
_cell_length_b 3.2495
_cell_length_c 5.2069
_cell_angle_alpha 90
_cell_angle_beta 90
_cell_angle_gamma 120
_symmetry_space_group_name_H-M 'P 63 m c'
)",
                                           R"(Zn1 Zn2+ 0.3333 0.6667 0
O1 O2- 0.3333 0.6667 0.3821
)"));
  // The threefold axis takes (0.3333, 0.6667) to (0.3333, 0.6666), near enough to be the same
  // atom. That leaves zinc at z = 0, 1/2 and 1, and oxygen at 0.3821 and 0.8821.
  EXPECT_EQ(ElementCounts(s), (std::map<std::string, int>{{"O", 2}, {"Zn", 3}}));
  const double a = 3.2495, c = 5.2069;
  ExpectNear(s.edges[0], {a, 0, 0});
  // The a edge lies along x and b in the xy plane, at 120° to it: the cosine is -1/2 and the sine
  // √3/2.
  ExpectNear(s.edges[1], {-a / 2, a * std::numbers::sqrt3 / 2, 0});
  ExpectNear(s.edges[2], {0, 0, c});
  // The merged atom keeps the place as the file wrote it, not an average of the images: the search
  // allows no more than kExact.
  const StructureAtom* zinc = AtomAt(s, {0.3333, 0.6667, 1});
  ASSERT_NE(zinc, nullptr);
  ExpectNear(zinc->cartesian, {0.3333 * a - 0.6667 * a / 2, 0.6667 * a * std::numbers::sqrt3 / 2, c});
}

// Bismuth, trigonal: "R -3 m" in hexagonal axes, or in rhombohedral axes
// when the cell's angles say so.
TEST(CifStructureTest, TrigonalCellInHexagonalAndRhombohedralAxes) {
  const Structure hexagonal = Parse(WithSites(R"(data_Bi
_cell_length_a 4.546
_cell_length_b 4.546
_cell_length_c 11.862
_cell_angle_gamma 120
_symmetry_space_group_name_H-M 'R -3 m'
)",
                                              R"(Bi1 0 0 0.2339
)"));
  EXPECT_EQ(hexagonal.spaceGroup, "R -3 m");
  // (0, 0, ±z) on the c edges, four images each; the centred four inside.
  EXPECT_EQ(hexagonal.atoms.size(), 12U);
  // The centring (2/3, 1/3, 1/3) added to the site at (0, 0, 0.2339). Axes set the other way round
  // would put this atom at (1/3, 2/3).
  EXPECT_NE(AtomAt(hexagonal, {2.0 / 3, 1.0 / 3, 0.2339 + 1.0 / 3}), nullptr);

  // The first symbol does not say which axes it means, so the equal lengths and angles of 57.23°
  // have to decide; the other two say so themselves.
  for (const std::string_view symbol : {"'R -3 m'", "'R -3 m:R'", "'R -3 m R'"}) {
    SCOPED_TRACE(symbol);
    const Structure rhombohedral = Parse(R"(data_Bi
_cell_length_a 4.746
_cell_length_b 4.746
_cell_length_c 4.746
_cell_angle_alpha 57.23
_cell_angle_beta 57.23
_cell_angle_gamma 57.23
_symmetry_space_group_name_H-M )" + std::string(symbol) +
                                         WithSites(R"(
)",
                                                   R"(Bi1 0.2339 0.2339 0.2339
)"));
    // The site and its inverse, 0.2339 and 0.7661 on all three axes, both lie inside. Operations
    // for hexagonal axes would give more atoms.
    EXPECT_EQ(rhombohedral.atoms.size(), 2U);
    // The edges keep the cell's lengths and angles.
    const auto& [ea, eb, ec] = rhombohedral.edges;
    const auto dot = [](const Vector3& u, const Vector3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; };
    EXPECT_NEAR(std::sqrt(dot(ec, ec)), 4.746, kExact);
    // Alpha is the angle between b and c, so their product is |b| |c| cos(alpha).
    EXPECT_NEAR(dot(eb, ec), 4.746 * 4.746 * std::cos(57.23 * std::numbers::pi / 180), kExact);
    EXPECT_EQ(eb.z, 0);
  }
}

// No two angles or edges are alike here, so a mix-up of axes or angles would show; in the more
// regular cells above it could pass.
TEST(CifStructureTest, ObliqueCellOrthogonalisation) {
  const Structure s = Parse(WithSites(R"(data_triclinic
_cell_length_a 4
_cell_length_b 5
_cell_length_c 6
_cell_angle_alpha 80
_cell_angle_beta 85
_cell_angle_gamma 95
)",
                                      R"(K1 0.1 0.2 0.3
)"));
  // A text without any symmetry has the identity alone, so the one site gives one atom.
  EXPECT_EQ(s.spaceGroup, "P 1");
  ASSERT_EQ(s.atoms.size(), 1U);
  const auto& [ea, eb, ec] = s.edges;
  const auto dot = [](const Vector3& u, const Vector3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; };
  const auto cosine = [](double degrees) { return std::cos(degrees * std::numbers::pi / 180); };
  // These three zeros are exact, not near: a lies along x and b in the xy plane. The sum for the
  // expected place below leaves out the terms they cancel.
  EXPECT_EQ(ea.y, 0);
  EXPECT_EQ(ea.z, 0);
  EXPECT_EQ(eb.z, 0);
  EXPECT_GT(ec.z, 0);  // a right-handed set
  EXPECT_NEAR(ea.x, 4, kExact);
  EXPECT_NEAR(dot(eb, eb), 25, kExact);
  EXPECT_NEAR(dot(ec, ec), 36, kExact);
  // 30 = 5 * 6, 24 = 4 * 6 and 20 = 4 * 5 are the products of the edges' lengths; alpha is between
  // b and c, beta between a and c, gamma between a and b.
  EXPECT_NEAR(dot(eb, ec), 30 * cosine(80), kExact);
  EXPECT_NEAR(dot(ea, ec), 24 * cosine(85), kExact);
  EXPECT_NEAR(dot(ea, eb), 20 * cosine(95), kExact);
  const Vector3 expected{0.1 * ea.x + 0.2 * eb.x + 0.3 * ec.x, 0.2 * eb.y + 0.3 * ec.y, 0.3 * ec.z};
  ExpectNear(s.atoms[0].cartesian, expected);
}

TEST(CifStructureTest, FirstBlockWithSitesIsRead) {
  const Structure s = Parse(WithSites(R"(data_global
_publ_section_title 'Two cells'
data_CsCl
_cell_length_a 4.123
_cell_length_b 4.123
_cell_length_c 4.123
_symmetry_space_group_name_H-M 'P m -3 m'
)",
                                      R"(Cs1 0 0 0
Cl1 0.5 0.5 0.5
data_other
_cell_length_a 3
_cell_length_b 3
_cell_length_c 3
loop_
_atom_site_label
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
Po1 0 0 0
)"));
  EXPECT_EQ(s.blockName, "CsCl");
  // Blocks are numbered from 1, and the ones passed over count too: data_global has no atoms but
  // is still the first of three.
  EXPECT_EQ(s.blockNumber, 2U);
  EXPECT_EQ(s.blockCount, 3U);
  // 8 corner images of caesium and one chlorine; the polonium of the third block is not added.
  EXPECT_EQ(s.atoms.size(), 9U);
}

TEST(CifStructureTest, ElementsFromTypeSymbolsAndLabels) {
  const Structure s = Parse(WithTypedSites(R"(data_elements
_cell_length_a 10
_cell_length_b 10
_cell_length_c 10
)",
                                           R"(Fe1 Fe3+ 0.1 0.1 0.1
Os1 ? 0.2 0.2 0.2
O1W . 0.3 0.3 0.3
CA1 ? 0.4 0.4 0.4
D1 ? 0.5 0.5 0.5
C2 C 0.6 0.6 0.6
)"));
  std::vector<std::pair<std::string, int>> elements;
  for (const StructureAtom& atom : s.atoms) elements.emplace_back(atom.element, atom.atomicNumber);
  // The atoms come in the order of the sites. The charge is dropped from Fe3+; with ? or . as the
  // type the label decides. In CA1 the capital A is not read as part of the symbol, so it is
  // carbon and not calcium, and D, deuterium, counts as hydrogen.
  EXPECT_EQ(elements,
            (std::vector<std::pair<std::string, int>>{{"Fe", 26}, {"Os", 76}, {"O", 8}, {"C", 6}, {"H", 1}, {"C", 6}}));
  // Carbon first (CA1 and C2 together), then hydrogen, then the rest by the alphabet; a count of
  // one is not written.
  EXPECT_EQ(s.formula, "C2 H Fe O Os");
}

// A mixed site (iron and magnesium sharing a place) is one atom, of the
// element with the higher occupancy; a site a hair inside a face lies on it.
TEST(CifStructureTest, SharedPlacesAndFaces) {
  const Structure s = Parse(WithTypedSites(R"(data_olivine_like
_cell_length_a 5
_cell_length_b 5
_cell_length_c 5
)",
                                           R"(_atom_site_occupancy
Mg1 Mg 0.5 0.5 0.5 0.4
Fe1 Fe 0.5 0.5 0.5 0.6
Si1 Si 0.9999 0.5 -0.0002 1
)"));
  // The silicon's 0.9999 counts as 1 and its -0.0002 as 0, so it lies on an edge of the cell and
  // has four images. Iron wins the shared place with 0.6 over 0.4, and magnesium is gone.
  EXPECT_EQ(ElementCounts(s), (std::map<std::string, int>{{"Fe", 1}, {"Si", 4}}));
  EXPECT_EQ(AtomAt(s, {0.5, 0.5, 0.5})->label, "Fe1");
  // The search allows only kExact, so this holds only if the atom was moved onto the faces, not
  // left at 0.9999.
  for (const Vector3 f : {Vector3{0, 0.5, 0}, Vector3{1, 0.5, 0}, Vector3{0, 0.5, 1}, Vector3{1, 0.5, 1}}) {
    EXPECT_NE(AtomAt(s, f), nullptr) << f.x << ' ' << f.z;
  }
}

TEST(CifStructureTest, NewerDictionaryTagsAndByteOrderMark) {
  // The byte order mark and the version comment come before the block. The tags are spelled with a
  // dot after the category, `_cell.length_a`, and have to mean the same as `_cell_length_a`.
  const Structure s = Parse("\xEF\xBB\xBF#\\#CIF_2.0\n" + std::string(R"(data_po
_chemical.name_common polonium
_cell.length_a 3.359
_cell.length_b 3.359
_cell.length_c 3.359
_space_group.name_H-M_alt 'P m -3 m'
loop_
_atom_site.label
_atom_site.fract_x
_atom_site.fract_y
_atom_site.fract_z
Po1 0 0 0
)"));
  EXPECT_EQ(s.name, "polonium");
  EXPECT_EQ(s.atoms.size(), 8U);
}

TEST(CifStructureTest, CountedFormulaPutsCarbonAndHydrogenFirst) {
  const Structure s = Parse(WithSites(R"(data_methanol_ish
_cell_length_a 5
_cell_length_b 5
_cell_length_c 5
)",
                                      R"(O1 0.1 0.1 0.1
C1 0.2 0.2 0.2
H1 0.3 0.3 0.3
H2 0.4 0.4 0.4
H3 0.5 0.5 0.5
H4 0.6 0.6 0.6
)"));
  EXPECT_EQ(s.formula, "C H4 O");
}

// --- Which files are CIF ------------------------------------------------------

TEST(LooksLikeCifTest, ADataBlockAfterCommentsAndBlanks) {
  // The case of `data_` does not matter, and a name after it is not needed. The byte order mark is
  // a literal of its own because a hex escape takes in every hex digit that follows, here the d
  // and a of `data_x`.
  for (const std::string_view head : {"data_x", "DATA_x\n", "Data_", "\n\n  \t# comment\r\n#\ndata_NaCl\n",
                                      "\xEF\xBB\xBF"
                                      "data_x",
                                      "#\\#CIF_2.0\ndata_x"}) {
    EXPECT_TRUE(LooksLikeCif(head)) << head;
  }
  // The block's header has to be the first thing that isn't blank or a comment: a tag, a loop or a
  // stray word before it makes the answer no, and so does a byte order mark cut to two bytes.
  for (const std::string_view head : {"", "   \n", "# only a comment", "# comment\n", "0 0 0\n100 0 0\n", "data",
                                      "data x", " loop_\n", "_cell_length_a 5\ndata_x", "\xEF\xBB\xBF", "x data_x",
                                      "\xEF\xBB"
                                      "data_x"}) {
    EXPECT_FALSE(LooksLikeCif(head)) << head;
  }
}

// --- Errors -------------------------------------------------------------------

constexpr std::string_view kCell = "_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n";

std::string Block(std::string_view lines) { return "data_x\n" + std::string(lines); }

// A block of `lines`, then one sodium atom.
std::string OneSodium(std::string_view lines) { return Block(WithSites(lines, "Na1 0 0 0\n")); }

TEST(CifErrorTest, MessagesNameTheFileTheLineAndTheFault) {
  const std::string manySites = [] {
    // 300 general places of F m -3 m, 192 atoms each.
    std::string text = Block(std::string(kCell) + "_symmetry_space_group_name_H-M 'F m -3 m'\n" + std::string(kSite));
    // 20 * 15 = 300 sites, times 192 is 57 600 atoms, over the limit of 50 000. The steps in x and
    // y keep the sites apart, so that merging does not bring the number down.
    for (int i = 0; i < 20; ++i) {
      for (int j = 0; j < 15; ++j) {
        text += "Si " + std::to_string(0.02 + 0.004 * i) + " " + std::to_string(0.13 + 0.004 * j) + " 0.43\n";
      }
    }
    return text;
  }();
  const struct {
    // A std::string and not a view of a plain literal, because one text holds a zero byte; its s
    // suffix keeps what follows that byte.
    std::string text;
    std::optional<int> line;
    // Only a telling part of the message, looked for anywhere in it.
    std::string_view reason;
  } cases[] = {
      {"", std::nullopt, "это не файл CIF"},
      {"0 0 0\n100 0 0\n", std::nullopt, "это не файл CIF"},
      {"data_x\n\n_cell_length_a 5\0\n"s, 3, "нулевой байт"},
      {"data_x\n# Cl\xE9ment\n", 2, "байт 0xE9 не входит в текст UTF-8"},
      {"data_x\n# \xC0\xAF\n", 2, "байт 0xC0"},      // an overlong "/"
      {"data_x\n# \xED\xA0\x80\n", 2, "байт 0xED"},  // a surrogate
      {"data_x\n# \xE2\x82\n", 2, "байт 0xE2"},      // cut short
      {"data_x\n_chemical_name_common 'Halite\n", 2, "строка в кавычках ' не закрыта"},
      {"data_x\n_x\n;text\n", 4, "текстовое поле"},
      {"data_x\nloop_\n_a\n_b\n1 2 3\n", 2, "число значений не кратно"},
      {"data_x\n" + std::string(kCell), std::nullopt, "ни в одном блоке нет атомов"},
      {Block(WithSites("", "Na1 0 0 0\n")), std::nullopt, "в блоке data_x нет ячейки"},
      {OneSodium("_cell_length_a 5\n_cell_length_b ?\n_cell_length_c 5\n"), std::nullopt, "нет ячейки"},
      {OneSodium("_cell_length_a 5\n_cell_length_b five\n_cell_length_c 5\n"), 3, "_cell_length_b «five» — не число"},
      {OneSodium("_cell_length_a 5\n_cell_length_b\n_cell_length_c 5\n"), 3, "_cell_length_b «» — не число"},
      {OneSodium("_cell_length_a 1e999\n_cell_length_b 5\n_cell_length_c 5\n"), 2, "не число"},
      {OneSodium("_cell_length_a -5\n_cell_length_b 5\n_cell_length_c 5\n"), 2,
       "ребро ячейки должно быть от 0.01 до 100000 Å"},
      {OneSodium(std::string(kCell) + "_cell_angle_alpha 180\n"), 5, "угол ячейки должен быть"},
      {OneSodium(std::string(kCell) + "_cell_angle_alpha 100\n_cell_angle_beta 100\n_cell_angle_gamma 170\n"), 7,
       "углы ячейки не образуют ячейку"},
      {Block(WithSites(kCell, "Na1 0 zero 0\n")), 5, "координата атома «Na1» «zero» — не число"},
      {Block(WithSites(kCell, "Na1 0 ? 0\n")), 5, "не число"},
      {Block(WithSites(kCell, "Q1 0 0 0\n")), 5, "у атома «Q1» не распознан элемент «Q1»"},
      {OneSodium(std::string(kCell) + "_symmetry_space_group_name_H-M 'P 9'\n"), 5,
       "неизвестная пространственная группа «P 9»"},
      {OneSodium(std::string(kCell) + "_space_group_name_Hall 'P 7'\n"), 5, "символ Холла «P 7»"},
      {OneSodium(std::string(kCell) + "_space_group_IT_number 231\n"), 5, "номер «231»"},
      {OneSodium(std::string(kCell) + "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'x, y'\n"), 5,
       "операция симметрии «x, y» не читается"},
      {OneSodium(std::string(kCell) + "_symmetry_equiv_pos_as_xyz '2x, y, z'\n"), 5, "не читается"},
      {OneSodium(std::string(kCell) + "_symmetry_equiv_pos_as_xyz 'x+y, y, z'\n"), 5, "не читается"},
      {OneSodium(std::string(kCell) + "_symmetry_equiv_pos_as_xyz 'x, y, z+99999999999'\n"), 5, "не читается"},
      {manySites, std::nullopt, "в ячейке больше 50000 атомов"},
  };
  for (const auto& c : cases) {
    // Cut short because the text with 300 sites would fill the log.
    SCOPED_TRACE(c.text.substr(0, 200));
    try {
      static_cast<void>(Parse(c.text));
      // Reached only when the text was read without an error. An exception of another type is not
      // caught below and fails the test too.
      ADD_FAILURE() << "no error";
    } catch (const StructureError& e) {
      // The colon comes straight after the name or the line number, so a message that gives a line
      // where none is expected fails as well.
      const std::string prefix = "Не удалось прочитать структуру из файла «test.cif»" +
                                 (c.line ? ", строка " + std::to_string(*c.line) : std::string()) + ": ";
      const std::string message(e.Message());
      EXPECT_TRUE(message.starts_with(prefix)) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

TEST(CifErrorTest, ALongValueIsCutInTheMessage) {
  try {
    static_cast<void>(
        Parse(OneSodium("_cell_length_a '" + std::string(500, 'x') + "'\n_cell_length_b 5\n_cell_length_c 5\n")));
    ADD_FAILURE() << "no error";
  } catch (const StructureError& e) {
    // The quotation marks on both sides make the check exact: 40 characters of the 500 and then
    // the ellipsis, no more and no fewer.
    EXPECT_NE(e.Message().find("«" + std::string(40, 'x') + "…»"), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace crystal

/*
 * Gives the drawing code a colour and a covalent radius for an element, named by atomic number or
 * by symbol. The data is one constant table built at compile time, each colour passing through a
 * converter from the usual red-first notation to the byte order of TColor. A compile-time check
 * ties each position in the table to its atomic number, so a lookup by number is plain indexing,
 * while a lookup by symbol searches the table from the start. Nothing here changes at run time,
 * and callers receive references into constant data rather than copies.
 */
#include "core/elements.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace crystal {
namespace {

// The table's colours as they are usually written, red first.
constexpr TColor Rgb(std::uint32_t rrggbb) {
  // TColor holds red in the lowest byte and blue in the third, so the outer bytes change places
  // and green stays where it is. Nitrogen's 0x3050F8 becomes 0x30 | 0x5000 | 0xF80000 = 0xF85030.
  // Without the swap, red and blue would be exchanged in the drawing.
  return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

// In the order of atomic number. Colours: the customary element colours that
// molecular viewers share, whose table ends at meitnerium; the elements after
// it keep its last colour. Radii: the covalent radii of the 2008 survey of
// crystal structures, carbon's sp3 value and the low-spin ones of manganese,
// iron and cobalt; from berkelium on, where that set ends, the single-bond
// values commonly tabulated with it, and 1.50 where none is known.
constexpr std::array<ElementLook, kElementCount> kElements = {{
    {1, "H", Rgb(0xFFFFFF), 0.31},    {2, "He", Rgb(0xD9FFFF), 0.28},   {3, "Li", Rgb(0xCC80FF), 1.28},
    {4, "Be", Rgb(0xC2FF00), 0.96},   {5, "B", Rgb(0xFFB5B5), 0.84},    {6, "C", Rgb(0x909090), 0.76},
    {7, "N", Rgb(0x3050F8), 0.71},    {8, "O", Rgb(0xFF0D0D), 0.66},    {9, "F", Rgb(0x90E050), 0.57},
    {10, "Ne", Rgb(0xB3E3F5), 0.58},  {11, "Na", Rgb(0xAB5CF2), 1.66},  {12, "Mg", Rgb(0x8AFF00), 1.41},
    {13, "Al", Rgb(0xBFA6A6), 1.21},  {14, "Si", Rgb(0xF0C8A0), 1.11},  {15, "P", Rgb(0xFF8000), 1.07},
    {16, "S", Rgb(0xFFFF30), 1.05},   {17, "Cl", Rgb(0x1FF01F), 1.02},  {18, "Ar", Rgb(0x80D1E3), 1.06},
    {19, "K", Rgb(0x8F40D4), 2.03},   {20, "Ca", Rgb(0x3DFF00), 1.76},  {21, "Sc", Rgb(0xE6E6E6), 1.70},
    {22, "Ti", Rgb(0xBFC2C7), 1.60},  {23, "V", Rgb(0xA6A6AB), 1.53},   {24, "Cr", Rgb(0x8A99C7), 1.39},
    {25, "Mn", Rgb(0x9C7AC7), 1.39},  {26, "Fe", Rgb(0xE06633), 1.32},  {27, "Co", Rgb(0xF090A0), 1.26},
    {28, "Ni", Rgb(0x50D050), 1.24},  {29, "Cu", Rgb(0xC88033), 1.32},  {30, "Zn", Rgb(0x7D80B0), 1.22},
    {31, "Ga", Rgb(0xC28F8F), 1.22},  {32, "Ge", Rgb(0x668F8F), 1.20},  {33, "As", Rgb(0xBD80E3), 1.19},
    {34, "Se", Rgb(0xFFA100), 1.20},  {35, "Br", Rgb(0xA62929), 1.20},  {36, "Kr", Rgb(0x5CB8D1), 1.16},
    {37, "Rb", Rgb(0x702EB0), 2.20},  {38, "Sr", Rgb(0x00FF00), 1.95},  {39, "Y", Rgb(0x94FFFF), 1.90},
    {40, "Zr", Rgb(0x94E0E0), 1.75},  {41, "Nb", Rgb(0x73C2C9), 1.64},  {42, "Mo", Rgb(0x54B5B5), 1.54},
    {43, "Tc", Rgb(0x3B9E9E), 1.47},  {44, "Ru", Rgb(0x248F8F), 1.46},  {45, "Rh", Rgb(0x0A7D8C), 1.42},
    {46, "Pd", Rgb(0x006985), 1.39},  {47, "Ag", Rgb(0xC0C0C0), 1.45},  {48, "Cd", Rgb(0xFFD98F), 1.44},
    {49, "In", Rgb(0xA67573), 1.42},  {50, "Sn", Rgb(0x668080), 1.39},  {51, "Sb", Rgb(0x9E63B5), 1.39},
    {52, "Te", Rgb(0xD47A00), 1.38},  {53, "I", Rgb(0x940094), 1.39},   {54, "Xe", Rgb(0x429EB0), 1.40},
    {55, "Cs", Rgb(0x57178F), 2.44},  {56, "Ba", Rgb(0x00C900), 2.15},  {57, "La", Rgb(0x70D4FF), 2.07},
    {58, "Ce", Rgb(0xFFFFC7), 2.04},  {59, "Pr", Rgb(0xD9FFC7), 2.03},  {60, "Nd", Rgb(0xC7FFC7), 2.01},
    {61, "Pm", Rgb(0xA3FFC7), 1.99},  {62, "Sm", Rgb(0x8FFFC7), 1.98},  {63, "Eu", Rgb(0x61FFC7), 1.98},
    {64, "Gd", Rgb(0x45FFC7), 1.96},  {65, "Tb", Rgb(0x30FFC7), 1.94},  {66, "Dy", Rgb(0x1FFFC7), 1.92},
    {67, "Ho", Rgb(0x00FF9C), 1.92},  {68, "Er", Rgb(0x00E675), 1.89},  {69, "Tm", Rgb(0x00D452), 1.90},
    {70, "Yb", Rgb(0x00BF38), 1.87},  {71, "Lu", Rgb(0x00AB24), 1.75},  {72, "Hf", Rgb(0x4DC2FF), 1.87},
    {73, "Ta", Rgb(0x4DA6FF), 1.70},  {74, "W", Rgb(0x2194D6), 1.62},   {75, "Re", Rgb(0x267DAB), 1.51},
    {76, "Os", Rgb(0x266696), 1.44},  {77, "Ir", Rgb(0x175487), 1.41},  {78, "Pt", Rgb(0xD0D0E0), 1.36},
    {79, "Au", Rgb(0xFFD123), 1.36},  {80, "Hg", Rgb(0xB8B8D0), 1.32},  {81, "Tl", Rgb(0xA6544D), 1.45},
    {82, "Pb", Rgb(0x575961), 1.46},  {83, "Bi", Rgb(0x9E4FB5), 1.48},  {84, "Po", Rgb(0xAB5C00), 1.40},
    {85, "At", Rgb(0x754F45), 1.50},  {86, "Rn", Rgb(0x428296), 1.50},  {87, "Fr", Rgb(0x420066), 2.60},
    {88, "Ra", Rgb(0x007D00), 2.21},  {89, "Ac", Rgb(0x70ABFA), 2.15},  {90, "Th", Rgb(0x00BAFF), 2.06},
    {91, "Pa", Rgb(0x00A1FF), 2.00},  {92, "U", Rgb(0x008FFF), 1.96},   {93, "Np", Rgb(0x0080FF), 1.90},
    {94, "Pu", Rgb(0x006BFF), 1.87},  {95, "Am", Rgb(0x545CF2), 1.80},  {96, "Cm", Rgb(0x785CE3), 1.69},
    {97, "Bk", Rgb(0x8A4FE3), 1.68},  {98, "Cf", Rgb(0xA136D4), 1.68},  {99, "Es", Rgb(0xB31FD4), 1.65},
    {100, "Fm", Rgb(0xB31FBA), 1.67}, {101, "Md", Rgb(0xB30DA6), 1.73}, {102, "No", Rgb(0xBD0D87), 1.76},
    {103, "Lr", Rgb(0xC70066), 1.61}, {104, "Rf", Rgb(0xCC0059), 1.57}, {105, "Db", Rgb(0xD1004F), 1.49},
    {106, "Sg", Rgb(0xD90045), 1.43}, {107, "Bh", Rgb(0xE00038), 1.41}, {108, "Hs", Rgb(0xE6002E), 1.34},
    {109, "Mt", Rgb(0xEB0026), 1.29}, {110, "Ds", Rgb(0xEB0026), 1.28}, {111, "Rg", Rgb(0xEB0026), 1.21},
    {112, "Cn", Rgb(0xEB0026), 1.22}, {113, "Nh", Rgb(0xEB0026), 1.50}, {114, "Fl", Rgb(0xEB0026), 1.50},
    {115, "Mc", Rgb(0xEB0026), 1.50}, {116, "Lv", Rgb(0xEB0026), 1.50}, {117, "Ts", Rgb(0xEB0026), 1.50},
    {118, "Og", Rgb(0xEB0026), 1.50},
}};

// Also catches a table that is too short: the array has a fixed size, so missing rows at the end
// would be filled with atomicNumber 0, which matches no position.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < kElements.size(); ++i) {
    // Index 0 must hold hydrogen, number 1, and index 117 must hold number 118.
    if (kElements[i].atomicNumber != static_cast<int>(i) + 1) return false;
  }
  return true;
}
// A row inserted, dropped or swapped stops the build here, instead of giving elements their
// neighbours' looks.
static_assert(InOrder(), "the table runs by atomic number from 1");

// Compares whole symbols, not prefixes: the four-iterator form of std::equal also requires equal
// lengths, so "C" does not match "Cl", and an empty text matches no row.
bool SameSymbol(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter because std::tolower is undefined for negative values other than EOF, which
    // a plain char above 127 can give where char is signed.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// The number takes precedence and the symbol is then not looked at: 6 with "N" gives carbon. The
// reference stays valid for the whole run, since both the table and kUnknownElement have static
// storage.
const ElementLook& LookOfElement(int atomicNumber, std::string_view symbol) noexcept {
  // The range test must come before the indexing; 0, negative numbers and 119 upwards fall through
  // to the symbol.
  if (atomicNumber >= 1 && atomicNumber <= kElementCount) return kElements[static_cast<std::size_t>(atomicNumber - 1)];
  // With number 0 and "CL", the search passes carbon and stops at row 17, chlorine.
  const auto* found = std::find_if(kElements.begin(), kElements.end(),
                                   [symbol](const ElementLook& e) { return SameSymbol(e.symbol, symbol); });
  return found != kElements.end() ? *found : kUnknownElement;
}

}  // namespace crystal

// Crystal structures from CIF files, the exchange format of crystallography,
// read through gemmi: the cell, the space group and the atom sites of the
// first data block that has them, the sites expanded by the group's
// operations into the closed cell (core/structure.h, structure/cell_filling.h).
//
// What is read, in its order of precedence:
// - the block: the first whose atom sites have fractional coordinates
//   (_atom_site_fract_x, _y, _z); blocks without them are skipped;
// - the cell: _cell_length_a, _b, _c (0.01 to 100 000 Å) and
//   _cell_angle_alpha, _beta, _gamma (90° where the file gives none);
// - the space group: the file's operations (_space_group_symop_operation_xyz
//   or _symmetry_equiv_pos_as_xyz) as listed, else its Hall symbol, else its
//   Hermann-Mauguin symbol (an origin choice or axes by
//   _space_group_IT_coordinate_system_code, ":2" or a final "S", "Z", "H",
//   "R"; without one, gemmi's first setting: origin choice 1, hexagonal axes
//   unless the angles are rhombohedral), else its number in the
//   International Tables (the standard setting), else P 1. Its symbol is
//   that of gemmi's tabulated setting; where the listed operations match
//   none, the file's own Hermann-Mauguin symbol, or none;
// - each site's element: from _atom_site_type_symbol, else from its label
//   ("Na1+", "Cl2a": the first letter, with the second when that is lower
//   case and the two name an element; deuterium counts as hydrogen). Each
//   site is drawn whatever its occupancy; the occupancy only chooses between
//   sites that share a place (cell_filling.h);
// - the name: _chemical_name_common, else _mineral, else _systematic, else the
//   file's own name; the formula: _chemical_formula_sum, else the cell's atoms
//   counted (in Hill's order, reduced to the smallest whole numbers).
// The dotted tags of newer dictionaries (_cell.length_a) count as well.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/structure.h"
#include "plotarea/program_error.h"

namespace crystal {

class FileHost;  // the host's open/read/close, a seam for tests

// A file that gives no structure to draw. The message is Russian, names the
// file and, where known, the line, and says what is wrong.
class StructureError final : public Error {
 public:
  explicit StructureError(std::string message) : Error(std::move(message)) {}
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EStructureError"; }
};

// Whether `head`, a file's first bytes, begins as a CIF does: a "data_"
// block (in any case, as CIF's words go) after nothing but a UTF-8
// byte-order mark, comments, blank lines and white space. A head that ends
// before its first word says no. A coordinate file never does, whatever its
// name.
[[nodiscard]] bool LooksLikeCif(std::string_view head) noexcept;

// The structure in `text`, a CIF's whole content; `fileName` is how messages
// name the file.
[[nodiscard]] Structure ParseStructure(std::string_view text, std::string_view fileName);

// The largest file the reader takes, 64 MiB: far more than the largest cell
// that can be drawn needs, and gemmi holds every value of a file in memory,
// several times the file's size. A larger file is refused before it is read,
// or, when its size cannot be learnt first, once that much has been read.
inline constexpr std::uintmax_t kMaxCifBytes = std::uintmax_t{64} << 20;

// The structure in the file at `path`, read whole through the file host that
// opens any name; a file the reader refuses (missing, unreadable, a folder,
// a FIFO or a device, larger than kMaxCifBytes, not UTF-8, holding a NUL)
// raises StructureError as a broken one does.
[[nodiscard]] Structure ReadStructure(const std::filesystem::path& path);

// The same through `host`, refusing files larger than `byteLimit`: a seam for
// tests.
[[nodiscard]] Structure ReadStructure(const std::filesystem::path& path, FileHost& host, std::uintmax_t byteLimit);

}  // namespace crystal

// Crystal structures from CIF files, the exchange format of crystallography,
// read through gemmi: the cell, the space group and the atom sites of the
// first data block that has them, the sites expanded by the group's
// operations into the closed cell (core/structure.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/structure.h"
#include "plotarea/program_error.h"

namespace crystal {

// A file that gives no structure to draw. The message is Russian, names the
// file and, where known, the line, and says what is wrong.
class StructureError final : public Error {
 public:
  explicit StructureError(std::string message) : Error(std::move(message)) {}
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EStructureError"; }
};

// Whether `head`, a file's first bytes, begins as a CIF does: a "data_"
// block after nothing but comments, blank lines and white space. A
// coordinate file never does, whatever its name.
[[nodiscard]] bool LooksLikeCif(std::string_view head) noexcept;

// The structure in `text`, a CIF's whole content; `fileName` is how messages
// name the file.
[[nodiscard]] Structure ParseStructure(std::string_view text, std::string_view fileName);

// The structure in the file at `path`, read whole; a file the reader refuses
// (missing, unreadable, not a regular file, too large, not UTF-8) raises
// StructureError as a broken one does.
[[nodiscard]] Structure ReadStructure(const std::filesystem::path& path);

}  // namespace crystal

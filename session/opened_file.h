// Which reader a file the user chose gets (the open dialog, the command
// line, a drop on the window, the renderer's --file): decided by the file's
// content, not by its name, so that a coordinate file keeps its rules
// whatever it is called.
#pragma once

#include <filesystem>
#include <memory>

#include "core/structure.h"

namespace crystal::session {

// The structure in the file at `path` when the file is a CIF (it begins
// with a data block, structure/cif_reader.h); null when it is none, and so
// the coordinate file, which the commands read at each command by its own
// rules: also when its first bytes cannot be read now (a missing file, a
// folder, a FIFO), which that reading then reports. A CIF that gives no
// structure raises StructureError.
[[nodiscard]] std::shared_ptr<const Structure> StructureIn(const std::filesystem::path& path);

}  // namespace crystal::session

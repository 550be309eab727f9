// Where the program reads its coordinate file on Windows: one fixed file at
// the root of drive C, for every user.
#include "core/coordinate_file.h"

namespace crystal {

std::filesystem::path CoordinateFileLocation() { return "c:\\solidstate.txt"; }

bool CoordinateFileOnDriveC() noexcept { return true; }

}  // namespace crystal

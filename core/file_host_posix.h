// What the POSIX file host adds to FileHost: its mapping of errno values.
#pragma once

#include "core/file_host.h"

namespace crystal {

// The code of the I/O error table for a failure with this errno value, before
// an ENOENT is told apart into a missing file and a missing folder (which
// needs the path): see file_host_posix.cpp for the mapping.
[[nodiscard]] int IoCodeOfErrno(int err);

}  // namespace crystal

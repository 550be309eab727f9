// Where the program reads its coordinate file on Linux and other POSIX
// systems: solidstate.txt in the user's home folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "core/coordinate_file.h"

namespace crystal {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};  // no home at all: the working folder
}

}  // namespace

std::filesystem::path CoordinateFileLocation() { return HomeFolder() / "solidstate.txt"; }

bool CoordinateFileOnDriveC() noexcept { return false; }

}  // namespace crystal

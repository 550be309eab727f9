// Whole-or-nothing writing on Linux: a new file beside the target, then
// rename(2), which replaces the target in one step. A name that is a
// symbolic link stands for the file it points to: that file is replaced and
// the link stays, as writing through the link in place would leave it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "picture/picture_file.h"

namespace crystal {
namespace {

WriteFailure LastFailure() {
  const std::error_code error(errno, std::system_category());
  return {error, error.message()};
}

// A name no other file has: the target's own, the process and a counter.
// The file gets the permissions a new file gets (0666 less the umask), as
// if it had been written in place.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
  static unsigned counter = 0;
  for (;;) {
    temporary = path;
    temporary += ".tmp-" + std::to_string(getpid()) + '-' + std::to_string(counter++);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file a name stands for: symbolic links followed, each relative one
// from its own folder, to a name that is no link, which need not exist yet
// (a link to a file still to be written). Empty, with errno ELOOP, for more
// links in a row than the system itself follows.
std::optional<std::filesystem::path> LinkTarget(std::filesystem::path path) {
  constexpr int kMostLinks = 40;  // Linux's own limit on links in a row
  for (int links = 0; links <= kMostLinks; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return path;  // gone meanwhile: the name itself is written
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  errno = ELOOP;
  return std::nullopt;
}

}  // namespace

std::optional<WriteFailure> WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  const std::optional<std::filesystem::path> target = LinkTarget(path);
  if (!target) return LastFailure();
  std::filesystem::path temporary;
  const int fd = CreateTemporary(*target, temporary);
  if (fd < 0) return LastFailure();
  // The data reaches the disk before the name does, so that a crash cannot
  // leave an empty file under the target's name; close(2) reports a delayed
  // write error on some file systems (NFS), so it counts as much as a write.
  std::optional<WriteFailure> failure;
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) failure = LastFailure();
  if (close(fd) != 0 && !failure) failure = LastFailure();
  if (!failure && std::rename(temporary.c_str(), target->c_str()) != 0) failure = LastFailure();
  if (failure) unlink(temporary.c_str());
  return failure;
}

}  // namespace crystal

#include "core/file_host_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "core/command_errors.h"

namespace crystal {
namespace {

// Added to an errno value that would otherwise show one of the table's own
// texts with a meaning it does not have.
constexpr int kForeignCodeOffset = 1000;

bool HasOwnMessage(int code) {
  constexpr std::string_view kNumbered = "I/O error ";
  return !IoErrorMessage(code).starts_with(kNumbered);
}

// ENOENT says only that some part of the path is missing: the file itself
// when its folder exists, else a folder on the way.
int MissingCode(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  struct stat info {};
  const bool folderExists = ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return folderExists ? kFileNotFound : kPathNotFound;
}

int OpenFailureCode(int err, const std::filesystem::path& path) {
  return err == ENOENT ? MissingCode(path) : IoCodeOfErrno(err);
}

// A folder, a FIFO or a device opens read-only on POSIX; refuse them here,
// as a folder's opening fails elsewhere: a FIFO would wait for data and a
// device such as /dev/zero would be read without end.
int RegularFileCode(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return IoCodeOfErrno(errno);
  return S_ISREG(info.st_mode) ? 0 : kAccessDenied;
}

class PosixFileHost final : public FileHost {
 public:
  int Open(const std::filesystem::path& path, Handle& file) override {
    // Without O_NONBLOCK, opening a FIFO waits for a writer. On a regular
    // file, the only kind kept, the flag changes nothing, so it stays set.
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return OpenFailureCode(errno, path);

    const int code = RegularFileCode(fd);
    if (code != 0) {
      ::close(fd);
      return code;
    }
    file = fd;
    return 0;
  }

  int Read(Handle file, std::span<unsigned char> block, std::size_t& count) override {
    ssize_t n;
    do {
      n = ::read(static_cast<int>(file), block.data(), block.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) return IoCodeOfErrno(errno);
    count = static_cast<std::size_t>(n);
    return 0;
  }

  int Close(Handle file) override {
    // Linux releases the descriptor even when close reports EINTR, and a
    // file open for reading has nothing left to lose, so that is no failure.
    if (::close(static_cast<int>(file)) != 0 && errno != EINTR) return IoCodeOfErrno(errno);
    return 0;
  }
};

}  // namespace

FileHost& SystemFileHost() {
  static PosixFileHost host;
  return host;
}

FileHost& AnyNameFileHost() { return SystemFileHost(); }

// The failures that the message table names get its codes; every other errno
// keeps its own number and the "I/O error %d" message. An errno that happens
// to equal a code with a text of its own (on Linux EIO is 5, ENETDOWN 100,
// ENETUNREACH 101, EISCONN 106) would show that text wrongly - EIO as "File
// access denied" - so it is reported as 1000 + errno: EIO is "I/O error 1005".
int IoCodeOfErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return kAccessDenied;
    default: return HasOwnMessage(err) ? kForeignCodeOffset + err : err;
  }
}

}  // namespace crystal

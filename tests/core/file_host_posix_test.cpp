// The POSIX file host's own behaviour: its errno mapping and the program's
// file in the home folder.
#include "core/file_host_posix.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "core/command_errors.h"
#include "core/coordinate_file.h"
#include "tests/core/coordinate_file_fixture.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

TEST(HostCodeTest, ErrnoValuesMapOntoTheTable) {
  const std::pair<int, int> named[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5}, {EISDIR, 5},
  };
  for (const auto& [err, code] : named) EXPECT_EQ(IoCodeOfErrno(err), code) << std::strerror(err);

  // No other failure may pass for one the table names.
  for (int err = 1; err < 200; ++err) {
    if (std::any_of(std::begin(named), std::end(named), [&](auto p) { return p.first == err; })) continue;
    const int code = IoCodeOfErrno(err);
    EXPECT_EQ(IoErrorMessage(code), "I/O error " + std::to_string(code)) << std::strerror(err);
    EXPECT_TRUE(code == err || code == 1000 + err) << std::strerror(err);
  }
}

// Sends SIGALRM, which ends the process, unless destroyed within seconds.
class BlockingGuard {
 public:
  BlockingGuard() { ::alarm(kSeconds); }
  ~BlockingGuard() { ::alarm(0); }
  BlockingGuard(const BlockingGuard&) = delete;
  BlockingGuard& operator=(const BlockingGuard&) = delete;

 private:
  static constexpr unsigned kSeconds = 10;
};

// A path that names no regular file is refused at once, as a folder is:
// a FIFO without a writer would block the opening, a device would be read
// without end.
TEST(PosixHostTest, PathsThatNameNoRegularFileAreRefused) {
  const testing::TempFolder folder{"crystal-special"};
  const std::filesystem::path& dir = folder.Path();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0) << std::strerror(errno);
  std::filesystem::create_symlink("/dev/zero", dir / "zero link");
  // An opening that waits for a writer, or a reading without end, ends the
  // test program here instead of hanging it.
  const BlockingGuard guard;
  for (const std::filesystem::path& path : {dir / "fifo", dir / "zero link", std::filesystem::path("/dev/null")}) {
    SCOPED_TRACE(path.string());
    PlotState s;
    s.x[1] = 99.5;
    try {
      CoordinateFile(path).ReadInto(s);
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_EQ(e.Code(), kAccessDenied);
      EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_EQ(s.x[1], 99.5);
  }
}

// --- The program's location -------------------------------------------------

class ProgramLocationTest : public ::testing::Test {
 protected:
  ProgramLocationTest() {
    if (const char* home = std::getenv("HOME")) savedHome_ = home;
    ::setenv("HOME", folder_.Path().c_str(), 1);
  }
  ~ProgramLocationTest() override {
    if (savedHome_) {
      ::setenv("HOME", savedHome_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
  }

  // Writes a file whose atoms are the sample's first `records` records.
  void WriteSample(const char* name, int records) const { folder_.Write(name, SampleRecords(records)); }

  int ReadProgramFile(int& found) const {
    PlotState s;
    const int code = IoCodeOf([&] { CoordinateFile::AtProgramLocation().ReadInto(s); });
    found = 0;
    while (found < kAtomCount && s.x[found + 1] != 0) ++found;
    return code;
  }

  testing::TempFolder folder_{"crystal-home"};
  std::optional<std::string> savedHome_;
};

TEST_F(ProgramLocationTest, FileInTheHomeFolder) {
  EXPECT_EQ(CoordinateFileLocation(), folder_.Path() / "solidstate.txt");
}

TEST_F(ProgramLocationTest, NameIsMatchedIgnoringCaseOnlyWhenTheExactOneIsMissing) {
  int found = -1;
  EXPECT_EQ(ReadProgramFile(found), 2);

  WriteSample("Solidstate.txt", 3);
  EXPECT_EQ(ReadProgramFile(found), 0);
  EXPECT_EQ(found, 3);

  WriteSample("SOLIDSTATE.TXT", 4);  // first in byte order
  WriteSample("solidState.txt", 5);
  WriteSample("solidstate.txt.bak", 6);
  EXPECT_EQ(ReadProgramFile(found), 0);
  EXPECT_EQ(found, 4);

  WriteSample("solidstate.txt", 7);
  EXPECT_EQ(ReadProgramFile(found), 0);
  EXPECT_EQ(found, 7);
}

TEST_F(ProgramLocationTest, FileOfAnExactPathIsNotMatchedIgnoringCase) {
  WriteSample("Solidstate.txt", 3);
  PlotState s;
  EXPECT_EQ(IoCodeOf([&] { CoordinateFile(CoordinateFileLocation()).ReadInto(s); }), 2);
}

}  // namespace
}  // namespace crystal

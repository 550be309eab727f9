// The POSIX file host's own behaviour: its errno mapping and the program's
// file in the home folder.
#include "file_host_posix.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "coordinate_file.h"
#include "coordinate_file_fixture.h"
#include "errors.h"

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

  TempFolder folder_;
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

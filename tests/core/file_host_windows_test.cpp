// The Windows file host through the system's real calls: the codes it
// reports are the system's own, and the program's file is c:\solidstate.txt.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/coordinate_file.h"
#include "core/plot_state.h"
#include "tests/core/coordinate_file_fixture.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

namespace fs = std::filesystem;

// Another program's hold on a file: open for writing, shared with no one.
class ExclusiveHold {
 public:
  explicit ExclusiveHold(const fs::path& file)
      : handle_(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  }
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;
  ~ExclusiveHold() {
    if (Held()) ::CloseHandle(handle_);
  }
  [[nodiscard]] bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

int ReadingCode(const fs::path& path) {
  PlotState s;
  return IoCodeOf([&] { CoordinateFile(path).ReadInto(s); });
}

TEST(WindowsFileHostTest, FailuresGiveTheSystemsCodes) {
  testing::TempFolder folder{"crystal-host"};
  const fs::path& dir = folder.Path();
  fs::create_directory(dir / "folder");
  const struct {
    fs::path path;
    int code;
    std::string_view message;
  } cases[] = {
      {dir / "missing.txt", 2, "File not found"},                          // ERROR_FILE_NOT_FOUND
      {dir / "no such folder" / "solidstate.txt", 3, "Invalid filename"},  // ERROR_PATH_NOT_FOUND
      {dir / "folder", 5, "File access denied"},                           // ERROR_ACCESS_DENIED
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(ReadingCode(c.path), c.code);
    EXPECT_EQ(IoErrorMessage(c.code), c.message);
  }
}

TEST(WindowsFileHostTest, FileHeldOpenByAnotherProgramGivesSharingViolation) {
  testing::TempFolder folder{"crystal-host"};
  const fs::path file = folder.Write("solidstate.txt", SampleRecords(18));
  {
    const ExclusiveHold hold(file);
    ASSERT_TRUE(hold.Held());
    EXPECT_EQ(ReadingCode(file), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(IoErrorMessage(ERROR_SHARING_VIOLATION), "I/O error 32");
  }
  EXPECT_EQ(ReadingCode(file), 0);  // the hold is gone, and ours did not stay
}

TEST(WindowsFileHostTest, ReaderHoldsTheFileOnlyForReadingAndSharesReading) {
  testing::TempFolder folder{"crystal-host"};
  const fs::path file = folder.Write("solidstate.txt", SampleRecords(18));
  // Another reader that shares reading does not stop ours.
  const HANDLE reader = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  PlotState s;
  EXPECT_EQ(IoCodeOf([&] { CoordinateFile(file).ReadInto(s); }), 0);
  EXPECT_EQ(s.x[18], 18);
  ::CloseHandle(reader);
}

// The program's own file, written and removed at the root of drive C: only
// in a Wine prefix that the test command made for this run.
TEST(WindowsProgramLocationTest, ReadsSolidstateAtTheRootOfDriveC) {
  const char* throwaway = std::getenv("CRYSTAL_THROWAWAY_C_DRIVE");
  if (throwaway == nullptr || std::string_view(throwaway) != "1") {
    GTEST_SKIP() << "c:\\ is not a throwaway drive here (CRYSTAL_THROWAWAY_C_DRIVE=1 is not set)";
  }
  EXPECT_EQ(CoordinateFileLocation(), fs::path("c:\\solidstate.txt"));

  PlotState s;
  const fs::path file = "c:\\Solidstate.TXT";  // names ignore case
  ASSERT_FALSE(fs::exists(file)) << "a file is already there";
  std::ofstream(file, std::ios::binary) << SampleRecords(5);
  const int code = IoCodeOf([&] { CoordinateFile::AtProgramLocation().ReadInto(s); });
  fs::remove(file);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(s.x[5], 5);
  EXPECT_EQ(s.x[6], 0);

  EXPECT_EQ(IoCodeOf([&] { CoordinateFile::AtProgramLocation().ReadInto(s); }), 2);
}

}  // namespace
}  // namespace crystal

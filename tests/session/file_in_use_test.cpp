// Which coordinate file the window reads: the one its command line names,
// one dropped on it later, else the program's own; and how its notice
// StaticText1 names it.
#include "session/file_in_use.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "form/form.h"
#include "session/session.h"
#include "tests/session/fake_window.h"
#include "testsupport/temp_folder.h"

namespace crystal::session {
namespace {

namespace fs = std::filesystem;

TEST(FileArgument, IsTheFirstArgumentThatIsNoOption) {
  struct Case {
    std::string_view name;
    std::vector<std::string> args;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"no arguments", {}, std::nullopt},
      {"one file", {"cell.txt"}, "cell.txt"},
      {"the first of several", {"/home/u/a.txt", "b.txt"}, "/home/u/a.txt"},
      {"an option the toolkit left", {"--help"}, std::nullopt},
      {"options before the file", {"-x", "--reverse", "cell.txt"}, "cell.txt"},
      {"an empty argument", {"", "cell.txt"}, "cell.txt"},
      {"a name after --", {"--", "-cell.txt"}, "-cell.txt"},
      {"a name before -- comes first", {"a.txt", "--", "b.txt"}, "a.txt"},
      {"-- alone", {"--"}, std::nullopt},
      {"-- with an empty name", {"--", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileArgument(c.args), c.file) << c.name;
  }
}

TEST(StartFile, IsTheNamedFileOrTheProgramsOwn) {
  const CoordinateFile own = StartFile({});
  EXPECT_FALSE(own.IsChosen());
  EXPECT_EQ(own.Path(), CoordinateFileLocation());

  const std::vector<std::string> args{"--", "кристалл.txt"};
  const CoordinateFile chosen = StartFile(args);
  EXPECT_TRUE(chosen.IsChosen());
  EXPECT_EQ(chosen.Path(), fs::path(u8"кристалл.txt"));
}

// The caption names a file on drive C: it stays where the program's own file
// is there (Windows); elsewhere the notice names the file's real place, so
// that a user without the file sees where it goes.
TEST(NoticeOf, KeepsTheCaptionWhereItTellsTheTruthAndElseNamesTheFile) {
  const fs::path own = CoordinateFileLocation();
  const std::string path = "Файл координат: " + own.string();
  const FileNotice expected =
      CoordinateFileOnDriveC() ? FileNotice{"Имя файла на диске С для загрузки координат: Solidstate.txt", path, false}
                               : FileNotice{path, path, true};
  EXPECT_EQ(NoticeOf(CoordinateFile::AtProgramLocation()), expected);
  EXPECT_EQ(NoticeOf(CoordinateFile(own)), expected);
  EXPECT_EQ(CoordinateFileOnDriveC(), own.string() == "c:\\solidstate.txt");

  const fs::path chosen = fs::path(u8"ячейки") / u8"кристалл 2.txt";
  const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
  EXPECT_EQ(
      NoticeOf(CoordinateFile::Chosen(chosen)),
      (FileNotice{"Файл координат: кристалл 2.txt", "Файл координат: ячейки" + separator + "кристалл 2.txt", true}));
}

// A file given later is read by the next command; until then the drawing
// stays. Errors are the same, with their codes, for whatever file is in use.
TEST(SessionFile, TheNextCommandReadsTheFileGivenAndItsErrorsAreTheReadersOwn) {
  const testing::TempFolder folder{"crystal-file-in-use"};
  const fs::path first = folder.Write("first.txt", "1 2 3\n");
  const fs::path second = folder.Write("second.txt", "100 0 0\n");
  Session session(
      {kPlotAreaWidth, kPlotAreaHeight}, CoordinateFile::Chosen(first), [] { return "Crystal"; }, [] { return U'.'; });
  FakeWindow window;
  const auto axes = [&session, &window] {
    window.calls.clear();
    session.Perform(form::Action::AxesAndCrystal, window);
    return window.calls.back();
  };
  const auto pixels = [&session] {
    const Raster& r = *session.Area().Picture();
    return std::vector<std::uint32_t>(r.Data(), r.Data() + static_cast<std::ptrdiff_t>(r.Width()) * r.Height());
  };

  EXPECT_EQ(axes(), "ShowTakenView 30°; 1; 10");
  const std::vector<std::uint32_t> firstDrawing = pixels();

  window.calls.clear();
  session.UseFile(CoordinateFile::Chosen(second), window);
  EXPECT_EQ(window.calls, std::vector<std::string>{"ShowFileNotice Файл координат: second.txt"});
  EXPECT_EQ(session.CoordinateFileNotice().toolTip, "Файл координат: " + Utf8(second));
  EXPECT_EQ(pixels(), firstDrawing);
  EXPECT_EQ(axes(), "ShowTakenView 30°; 1; 10");
  EXPECT_NE(pixels(), firstDrawing);

  // The file chosen again draws as it did.
  session.UseFile(CoordinateFile::Chosen(first), window);
  EXPECT_EQ(axes(), "ShowTakenView 30°; 1; 10");
  EXPECT_EQ(pixels(), firstDrawing);

  for (const auto& [file, text] : {std::pair{folder.Path() / "missing.txt", "File not found."},
                                   std::pair{folder.Write("broken.txt", "1,5 2 3\n"), "Invalid numeric input."}}) {
    session.UseFile(CoordinateFile::Chosen(file), window);
    EXPECT_EQ(axes(), "ShowError Crystal: " + std::string(text));
  }
}

}  // namespace
}  // namespace crystal::session

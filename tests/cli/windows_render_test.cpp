// The Windows renderer, run under Wine, against the Linux one on the same
// scenes: the same exit status, messages and call list to the byte, and
// pictures with the same pixels (each system has its own PNG encoder, so
// the files' bytes may differ); a turn's GIF, encoded by the same giflib on
// both, the same to the byte. The Windows build comes after the Linux
// tests: tools/test runs this program again with CRYSTAL_WINDOWS_RENDER
// naming crystal-render.exe, and without it every test here is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "tests/cli/render_run.h"
#include "tests/picture/png_decode.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

namespace fs = std::filesystem;
using test::RunResult;

// One Wine prefix for the suite, made in the temporary folder and removed after.
class WindowsRenderer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (WindowsRenderer::Exe() == nullptr) return;
    Folder().emplace("crystal-windows-render");
    ASSERT_EQ(std::system((Wine() + " --new-prefix").c_str()), 0);
  }
  static void TearDownTestSuite() {
    if (WindowsRenderer::Exe() == nullptr) return;
    EXPECT_EQ(std::system((Wine() + " --remove-prefix").c_str()), 0);
    Folder().reset();
  }

  void SetUp() override {
    if (Exe() == nullptr) GTEST_SKIP() << "CRYSTAL_WINDOWS_RENDER names no crystal-render.exe";
    fs::create_directories(Dir() / "scene");
  }
  void TearDown() override { fs::remove_all(Dir() / "scene"); }

  static const char* Exe() {
    const char* exe = std::getenv("CRYSTAL_WINDOWS_RENDER");
    return exe != nullptr && *exe != '\0' ? exe : nullptr;
  }
  // The suite's folder, unique to the run, made before its first test.
  static std::optional<testing::TempFolder>& Folder() {
    static std::optional<testing::TempFolder> folder;
    return folder;
  }
  static const fs::path& Dir() { return Folder()->Path(); }
  static std::string Wine() { return "WINEPREFIX='" + (Dir() / "prefix").string() + "' '" CRYSTAL_WINE_RUN "'"; }

  static void WriteScene(const std::string& name, const std::string& text) {
    std::ofstream(Dir() / "scene" / name, std::ios::binary) << text;
  }

  // Both renderers in the scene's folder with the same arguments, which name
  // files by relative paths that mean the same under Wine; each writes its
  // picture to `linux.png` and `<picture>` (a UTF-8 name). `environment`
  // (NAME=value ...) goes before both.
  static std::pair<RunResult, RunResult> RunBoth(const std::string& args, const std::string& picture,
                                                 const std::string& environment = "") {
    return {test::RunIn(Dir() / "scene", environment + " '" CRYSTAL_RENDER "' -o linux.png " + args),
            test::RunIn(Dir() / "scene", environment + " " + Wine() + " '" + Exe() + "' -o '" + picture + "' " + args)};
  }

  static void ExpectSamePixels(const fs::path& linuxPng, const fs::path& windowsPng) {
    const auto linux = test::DecodePng(test::Slurp(linuxPng)), windows = test::DecodePng(test::Slurp(windowsPng));
    ASSERT_TRUE(linux) << linuxPng;
    ASSERT_TRUE(windows) << windowsPng;
    EXPECT_EQ(windows->width, linux->width);
    EXPECT_EQ(windows->height, linux->height);
    EXPECT_TRUE(windows->pixels == linux->pixels);
  }
};

std::string SampleCell() { return test::Slurp(CRYSTAL_SAMPLE_FILE); }
std::string RockSalt() { return test::Slurp(CRYSTAL_TEST_STRUCTURES "/rock_salt.cif"); }

struct Scene {
  const char* name;
  std::string coordinates;
  std::string args;  // the coordinate file is cell.txt
  int status;
  friend void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }
};

class WindowsRendererScene : public WindowsRenderer, public ::testing::WithParamInterface<Scene> {};

TEST_P(WindowsRendererScene, SameMessagesCallsAndPixelsAsOnLinux) {
  const Scene& scene = GetParam();
  if (!scene.coordinates.empty()) WriteScene("cell.txt", scene.coordinates);
  const auto [linux, windows] = RunBoth(scene.args, "windows.png");
  EXPECT_EQ(linux.status, scene.status) << linux.err;
  EXPECT_EQ(windows.status, linux.status) << windows.err;
  EXPECT_EQ(windows.err, linux.err);
  EXPECT_EQ(windows.out, linux.out);
  if (scene.status == 0) {
    ExpectSamePixels(Dir() / "scene" / "linux.png", Dir() / "scene" / "windows.png");
  } else {  // a failed run writes no picture
    EXPECT_FALSE(fs::exists(Dir() / "scene" / "linux.png"));
    EXPECT_FALSE(fs::exists(Dir() / "scene" / "windows.png"));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scenes, WindowsRendererScene, ::testing::Values(
    Scene{"SampleCell", SampleCell(),
          "--alpha 30 --scale 0.5 --size 10 --decimal . --file cell.txt --calls axes copies", 0},
    Scene{"MissingFile", "",
          "--alpha 30 --scale 0.5 --size 10 --decimal . --file none.txt --calls axes copies", 1},
    Scene{"FieldThatIsNoNumber", SampleCell(),
          "--alpha 30 --scale 0,5 --size 10 --decimal . --file cell.txt --calls axes copies", 1},
    Scene{"WordInTheFile", "0 0 0\n100 zero 0\n",
          "--alpha 30 --scale 1 --size 10 --decimal . --file cell.txt --calls axes", 1},
    // The saved picture's options: every pixel a block, and a transparent
    // background in the encoders' forms with alpha.
    Scene{"SampleCellAtZoomThree", SampleCell(),
          "--alpha 30 --scale 0.5 --size 10 --decimal . --file cell.txt --zoom 3 axes copies", 0},
    Scene{"SampleCellOnAClearBackgroundAtZoomTwo", SampleCell(),
          "--alpha 30 --scale 0.5 --size 10 --decimal . --file cell.txt --transparent --zoom 2 axes copies", 0},
    Scene{"BlankAreaOnAClearBackground", SampleCell(),
          "--alpha 30 --scale 0.5 --size 10 --decimal . --file cell.txt --client 0 0 --transparent copies", 0},
    // Atoms and copies far outside the area, and rings larger than it.
    // A CIF under a coordinate file's name is read by its content, and a
    // broken one stops the run with the reader's message.
    Scene{"RockSaltCif", RockSalt(),
          "--alpha 30 --scale 8.87 --size 16 --decimal . --file cell.txt --calls axes copies", 0},
    Scene{"CifWithoutAtoms", test::Slurp(CRYSTAL_TEST_STRUCTURES "/broken.cif"),
          "--alpha 30 --scale 1 --size 10 --decimal . --file cell.txt --calls axes", 1},
    Scene{"HugeCoordinates", "1e9 -2e9 3e9\n-4e8 5e8 -6e8\n123456789.5 0 -987654321\n",
          "--alpha 75 --scale 0.003 --size 90000 --decimal . --file cell.txt --calls axes copies", 0}),
    [](const auto& named) { return std::string(named.param.name); });
// clang-format on

// A turn of the sample with its copies, at a zoom and on a clear background
// too: the same file to the byte.
TEST_F(WindowsRenderer, ATurnsGifIsTheSameFileAsOnLinux) {
  WriteScene("cell.txt", SampleCell());
  for (const std::string options : {"--turn 30", "--turn 90 --zoom 2 --transparent"}) {
    const std::string args = "--alpha 30 --scale 0.5 --size 10 --decimal . --file cell.txt " + options + " axes copies";
    const RunResult linux = test::RunIn(Dir() / "scene", "'" CRYSTAL_RENDER "' -o linux.gif " + args);
    const RunResult windows = test::RunIn(Dir() / "scene", Wine() + " '" + Exe() + "' -o windows.gif " + args);
    ASSERT_EQ(linux.status, 0) << linux.err;
    ASSERT_EQ(windows.status, 0) << windows.err;
    const std::string linuxGif = test::Slurp(Dir() / "scene" / "linux.gif");
    EXPECT_GT(linuxGif.size(), 1000U) << options;
    EXPECT_TRUE(test::Slurp(Dir() / "scene" / "windows.gif") == linuxGif) << options;
  }
}

// The wide calls write any name, here a Cyrillic one.
TEST_F(WindowsRenderer, WritesToACyrillicName) {
  WriteScene("cell.txt", SampleCell());
  const auto [linux, windows] = RunBoth("--alpha 30 --scale 0.5 --size 10 --file cell.txt axes copies", "кристалл.png");
  ASSERT_EQ(windows.status, 0) << windows.err;
  ExpectSamePixels(Dir() / "scene" / "linux.png", Dir() / "scene" / "кристалл.png");
}

// A file the user names opens by its UTF-16 name, whatever the ANSI code
// page holds: under an English locale (code page 1252) a Cyrillic name has
// no ANSI form. (The locale keeps UTF-8, in which Wine takes the command
// line.) A missing one is named in the message, as on Linux.
TEST_F(WindowsRenderer, ReadsACyrillicNameUnderAnEnglishLocale) {
  const std::string english = "LC_ALL=C.UTF-8";
  WriteScene("координаты.txt", SampleCell());
  const auto [linux, windows] = RunBoth(
      "--alpha 30 --scale 0.5 --size 10 --decimal . --file координаты.txt --calls axes", "windows.png", english);
  ASSERT_EQ(windows.status, 0) << windows.err;
  EXPECT_EQ(windows.out, linux.out);
  ExpectSamePixels(Dir() / "scene" / "linux.png", Dir() / "scene" / "windows.png");

  const auto [linuxMissing, windowsMissing] =
      RunBoth("--alpha 30 --scale 0.5 --size 10 --file нет.txt axes", "windows.png", english);
  EXPECT_EQ(linuxMissing.err, "crystal-render: нет.txt: File not found.\n");
  EXPECT_EQ(windowsMissing.err, linuxMissing.err);
}

}  // namespace
}  // namespace crystal

// The renderer as a user runs it: exit status, error text, call list, files.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/commands.h"
#include "plotarea/call_list.h"
#include "session/drawing.h"
#include "structure/cif_reader.h"
#include "tests/cli/render_run.h"
#include "tests/picture/gif_decode.h"
#include "tests/picture/png_decode.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using crystal::test::RunResult;
using crystal::test::Slurp;

class RenderTest : public ::testing::Test {
 protected:
  RunResult Render(const std::string& args) {
    return crystal::test::RunIn(dir_, std::string("'") + CRYSTAL_RENDER + "' " + args);
  }

  void WriteCoordinates(const std::string& text) { std::ofstream(coordinates_) << text; }

  std::string Texts(const std::string& alpha, const std::string& scale, const std::string& size) {
    return "--alpha '" + alpha + "' --scale '" + scale + "' --size '" + size + "' --decimal . --file '" +
           coordinates_.string() + "' ";
  }

  crystal::testing::TempFolder folder_{"crystal-render"};
  fs::path dir_ = folder_.Path();
  fs::path coordinates_ = dir_ / "cell.txt";
};

TEST_F(RenderTest, CallListOfTheAxesCommand) {
  WriteCoordinates("1 2 0.5\n");
  const RunResult r = Render(Texts("30", "50", "10") + "--calls axes");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string expected =
      "fill 0 0 956 609\n"
      "pen 2 0x808080\n"  // the pen line comes before the first call that draws with it
      "move 336 0\nline 336 316\nmove 336 316\nline 33 491\nmove 336 316\nline 511 619\n"
      "pen 2 0x0000FF\n"
      "ellipse 343 403 353 413\n";
  for (int i = 2; i <= 18; ++i) expected += "ellipse 336 316 346 326\n";
  EXPECT_EQ(r.out, expected);
}

TEST_F(RenderTest, ErrorsArePrintedAndTheNextCommandStillRuns) {
  WriteCoordinates("1 2 3\n");
  const RunResult r = Render(Texts("30", "abc", "10") + "--calls axes copies");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "'abc' is not a valid floating point value.\n");
  EXPECT_NE(r.out.find("ellipse 336 316 336 316"), std::string::npos);  // copies ran, with zeros
}

// The coordinate file's errors name the file, as the renderer may read any;
// the message keeps the period of the error box.
TEST_F(RenderTest, FileErrorsNameTheFileWithThePeriodOfTheErrorBox) {
  const std::string missing = (dir_ / "none.txt").string();
  RunResult r = Render("--alpha 30 --scale 1 --size 10 --file '" + missing + "' --calls axes");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "crystal-render: " + missing + ": File not found.\n");

  WriteCoordinates("1 2 3\n4,5 6 7\n");
  r = Render(Texts("30", "1", "10") + "--calls axes");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "crystal-render: " + coordinates_.string() + ": Invalid numeric input.\n");

  r = Render("--alpha 30 --scale 1 --size 10 --file 'кристалл.txt' --calls axes");
  EXPECT_EQ(r.err, "crystal-render: кристалл.txt: File not found.\n");
}

// --file takes a CIF by what it holds: the commands draw its structure, the
// calls those the window's drawing makes for it; a coordinate file named as
// a CIF draws as the coordinate file.
TEST_F(RenderTest, ACifIsDrawnAsAStructureAndACoordinateFileWhateverItsName) {
  const fs::path cif = fs::path(CRYSTAL_TEST_STRUCTURES) / "rock_salt.cif";
  const RunResult r =
      Render("--alpha 30 --scale 8.87 --size 10 --decimal . --file '" + cif.string() + "' --calls axes copies");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  crystal::session::Drawing drawing({crystal::kPlotAreaWidth, crystal::kPlotAreaHeight},
                                    crystal::CoordinateFile::Chosen(cif));
  drawing.Commands().UseStructure(std::make_shared<const crystal::Structure>(crystal::ReadStructure(cif)));
  std::ostringstream calls;
  crystal::CallListWriter writer(calls);
  drawing.Area().AddObserver(writer);
  drawing.Commands().AxesAndCrystal(
      {crystal::kDesignedClientWidth, crystal::kDesignedClientHeight, {"30", "8.87", "10", U'.'}});
  drawing.Commands().TranslatedCopies();
  EXPECT_EQ(r.out, calls.str());

  WriteCoordinates(Slurp(CRYSTAL_SAMPLE_FILE));
  const RunResult asText = Render(Texts("30", "1", "10") + "--calls axes copies");
  coordinates_ = dir_ / "cell.cif";
  WriteCoordinates(Slurp(CRYSTAL_SAMPLE_FILE));
  const RunResult asCif = Render(Texts("30", "1", "10") + "--calls axes copies");
  EXPECT_EQ(asCif.status, 0) << asCif.err;
  EXPECT_EQ(asCif.out, asText.out);
}

// A CIF that gives no structure stops the run before any command, with the
// reader's message, which names the file; no picture is written.
TEST_F(RenderTest, ABrokenCifIsReportedAndNothingIsWritten) {
  const fs::path broken = fs::path(CRYSTAL_TEST_STRUCTURES) / "broken.cif";
  std::string message;
  try {
    (void)crystal::ReadStructure(broken);
  } catch (const crystal::StructureError& e) {
    message = e.what();
  }
  const RunResult r = Render("--alpha 30 --scale 1 --size 10 --file '" + broken.string() + "' -o out.png axes");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "crystal-render: " + message + "\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(dir_ / "out.png"));
}

TEST_F(RenderTest, UsageErrorsExitWithTwo) {
  for (const std::string args : {"", "--alpha 1 --scale 1 --size 1", "--alpha 1 --scale 1 --size 1 paint", "--bogus"}) {
    const RunResult r = Render(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("crystal-render:"), std::string::npos) << args;
  }
  const RunResult help = Render("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: crystal-render"), std::string::npos);
}

// The version is the project's, the licence follows it, and asking for
// them runs no command even when commands and an output follow.
TEST_F(RenderTest, VersionIsTheProjectsAndDrawsNothing) {
  WriteCoordinates("1 2 0.5\n");
  const fs::path png = dir_ / "plot.png";
  const RunResult r = Render("--version " + Texts("30", "50", "10") + "-o '" + png.string() + "' axes");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("crystal-render ") + CRYSTAL_PROJECT_VERSION + "\nLicence: MIT\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderTest, WritesPngAndSvg) {
  WriteCoordinates("1 2 0.5\n");
  const fs::path png = dir_ / "plot.png", svg = dir_ / "plot.svg";
  ASSERT_EQ(Render(Texts("30", "50", "10") + "-o '" + png.string() + "' axes").status, 0);
  ASSERT_EQ(Render(Texts("30", "50", "10") + "-o '" + svg.string() + "' axes copies").status, 0);

  const std::string pngBytes = Slurp(png);
  ASSERT_GT(pngBytes.size(), 24u);
  EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
  EXPECT_EQ(pngBytes.substr(16, 8), std::string("\0\0\x02\x79\0\0\x02\x3F", 8));  // 633 x 575

  const std::string svgText = Slurp(svg);
  EXPECT_NE(svgText.find("width=\"633\" height=\"575\""), std::string::npos);
  EXPECT_NE(svgText.find("<line x1=\"336\" y1=\"316\" x2=\"33\" y2=\"491\" stroke=\"#808080\""), std::string::npos);
  EXPECT_NE(svgText.find("stroke=\"#FF0000\""), std::string::npos);  // red atoms
  EXPECT_NE(svgText.find("stroke=\"#0000FF\""), std::string::npos);  // blue copies
}

// The output's ending names its type in any letter case, as in the window's
// save.
TEST_F(RenderTest, TheOutputsEndingNamesItsTypeInAnyLetterCase) {
  WriteCoordinates("1 2 0.5\n");
  struct Case {
    const char* name;
    std::string_view start;
  };
  for (const Case& c : {Case{"plot.SVG", "<svg"}, Case{"plot.Svg", "<svg"}, Case{"plot.PNG", "\x89PNG"}}) {
    const fs::path output = dir_ / c.name;
    ASSERT_EQ(Render(Texts("30", "50", "10") + "-o '" + output.string() + "' axes").status, 0) << c.name;
    EXPECT_LT(Slurp(output).find(c.start), 64u) << c.name;
  }
}

// A client area of negative height gives an inverted clearing rectangle,
// which paints the plot area's top row; the SVG must show that row too.
TEST_F(RenderTest, SvgShowsTheRowAnInvertedClearingPaints) {
  WriteCoordinates("1 2 0.5\n");
  const fs::path svg = dir_ / "plot.svg";
  ASSERT_EQ(Render(Texts("30", "50", "10") + "--client 500 -3 -o '" + svg.string() + "' axes").status, 0);
  EXPECT_NE(Slurp(svg).find("<rect x=\"0\" y=\"-2\" width=\"500\" height=\"3\" fill=\"#FFFFFF\"/>"), std::string::npos);
}

// A zoom outside 1..8, or none at all, is a usage error that names the
// range, and no picture is written.
TEST_F(RenderTest, ZoomOutsideOneToEightIsAUsageError) {
  WriteCoordinates("1 2 0.5\n");
  const fs::path png = dir_ / "plot.png";
  for (const std::string zoom : {"0", "9", "x", "-1", "2.5", "3x", "''"}) {
    const RunResult r = Render(Texts("30", "50", "10") + "-o '" + png.string() + "' axes --zoom " + zoom);
    EXPECT_EQ(r.status, 2) << zoom;
    EXPECT_NE(r.err.find("--zoom takes a whole number from 1 to 8, not '"), std::string::npos) << zoom << r.err;
    EXPECT_FALSE(fs::exists(png)) << zoom;
  }
  const RunResult missing = Render(Texts("30", "50", "10") + "-o '" + png.string() + "' axes --zoom");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--zoom needs a whole number from 1 to 8"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(png));
}

// The sample cell at zoom 2 with a transparent background against the
// plain picture: the same colours in 2 x 2 blocks, clear only where white
// shows and no figure is: a disc's centre is opaque white, its ring and the
// axes opaque, the far corner clear.
TEST_F(RenderTest, SampleCellAtZoomTwoOnAClearBackground) {
  const std::string scene = "--alpha 30 --scale 0.5 --size 10 --decimal . --file '" CRYSTAL_SAMPLE_FILE "' axes ";
  const fs::path plain = dir_ / "plain.png", clear = dir_ / "clear.png";
  ASSERT_EQ(Render(scene + "-o '" + plain.string() + "'").status, 0);
  ASSERT_EQ(Render(scene + "--zoom 2 --transparent -o '" + clear.string() + "'").status, 0);
  const auto one = crystal::test::DecodePng(Slurp(plain)), two = crystal::test::DecodePng(Slurp(clear));
  ASSERT_TRUE(one && two);
  ASSERT_EQ(two->width, 2 * one->width);
  ASSERT_EQ(two->height, 2 * one->height);
  const auto at = [&](std::uint32_t x, std::uint32_t y) { return two->pixels[y * two->width + x]; };
  std::size_t clearPixels = 0, wrong = 0;
  for (std::uint32_t y = 0; y < two->height; ++y) {
    for (std::uint32_t x = 0; x < two->width; ++x) {
      const std::uint32_t pixel = at(x, y), shown = one->pixels[y / 2 * one->width + x / 2];
      const bool isClear = pixel >> 24 == 0;
      clearPixels += isClear;
      wrong += (pixel | 0xFF000000u) != shown || (isClear && shown != 0xFFFFFFFFu) || (!isClear && pixel != shown);
    }
  }
  EXPECT_EQ(wrong, 0U);
  EXPECT_GT(clearPixels, two->pixels.size() / 2);
  // The last atom drawn, in the box (344, 318)-(354, 328), and the axis from (336, 0) down.
  EXPECT_EQ(at(2 * 349, 2 * 323), 0xFFFFFFFFu);              // the disc's centre
  EXPECT_EQ(at(2 * 344, 2 * 323), 0xFFFF0000u);              // its ring
  EXPECT_EQ(at(2 * 336, 2 * 100), 0xFF808080u);              // the axis
  EXPECT_EQ(at(two->width - 1, two->height - 1) >> 24, 0U);  // the far corner
}

// A run that would leave nothing, with neither a picture nor the call list,
// is a usage error rather than a silent success.
TEST_F(RenderTest, ARunWithoutOutputIsAUsageError) {
  WriteCoordinates("1 2 0.5\n");
  const RunResult r = Render(Texts("30", "50", "10") + "axes");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "crystal-render: name what to write: -o OUT.png, -o OUT.svg or --calls\n"
            "Try 'crystal-render --help'.\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);  // cell, stdout, stderr
}

// A run in which any command reported an error writes no picture: a new
// name stays free and a file of that name keeps its bytes. The same run
// without the error writes it.
TEST_F(RenderTest, APictureIsWrittenOnlyWhenEveryCommandRan) {
  WriteCoordinates("1 2 0.5\n");
  struct Case {
    const char* what;
    std::string args;
    std::string err;
  };
  const std::string missing = (dir_ / "none.txt").string();
  for (const Case& c : {
           Case{"a field that is no number", Texts("30", "0,5", "10") + "axes copies",
                "'0,5' is not a valid floating point value.\n"},
           Case{"a missing coordinate file", "--alpha 30 --scale 1 --size 10 --file '" + missing + "' axes",
                "crystal-render: " + missing + ": File not found.\n"},
       }) {
    for (const char* name : {"new.png", "old.png", "old.svg"}) {
      const fs::path out = dir_ / name;
      const bool existed = std::string_view(name).starts_with("old");
      if (existed) std::ofstream(out) << "old";
      const RunResult r = Render(c.args + " -o '" + out.string() + "'");
      EXPECT_EQ(r.status, 1) << c.what;
      EXPECT_EQ(r.err, c.err);
      if (existed) {
        EXPECT_EQ(Slurp(out), "old") << c.what << ' ' << name;
      } else {
        EXPECT_FALSE(fs::exists(out)) << c.what;
      }
    }
  }
  const fs::path out = dir_ / "old.png";
  ASSERT_EQ(Render(Texts("30", "0.5", "10") + "axes copies -o '" + out.string() + "'").status, 0);
  EXPECT_EQ(Slurp(out).substr(1, 3), "PNG");
}

// The texts read the same on every machine: the point, whatever the
// user's regional setting, unless --decimal names another symbol or asks for
// the user's own ("system"), as the window takes it.
TEST_F(RenderTest, TheDecimalSymbolIsThePointUnlessTheCommandSaysOtherwise) {
  if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
  std::setlocale(LC_NUMERIC, "C");
  WriteCoordinates("1 2 0.5\n");
  const std::string scene = "--alpha 30 --size 10 --file '" + coordinates_.string() + "' --calls axes ";
  const RunResult point = Render(scene + "--scale 0.5");
  ASSERT_EQ(point.status, 0) << point.err;
  struct Case {
    const char* environment;
    std::string options;
    int status;
  };
  for (const Case& c : {
           Case{"LC_ALL=ru_RU.UTF-8", "--scale 0.5", 0},
           Case{"LC_ALL=C", "--scale 0.5", 0},
           Case{"LC_ALL=ru_RU.UTF-8", "--scale 0,5", 1},
           Case{"LC_ALL=C", "--decimal , --scale 0,5", 0},
           Case{"LC_ALL=ru_RU.UTF-8", "--decimal system --scale 0,5", 0},
           Case{"LC_ALL=ru_RU.UTF-8", "--decimal system --scale 0.5", 1},
           Case{"LC_ALL=C", "--decimal system --scale 0.5", 0},
       }) {
    const RunResult r =
        crystal::test::RunIn(dir_, std::string(c.environment) + " '" + CRYSTAL_RENDER + "' " + scene + c.options);
    EXPECT_EQ(r.status, c.status) << c.environment << ' ' << c.options << '\n' << r.err;
    if (c.status == 0) {
      EXPECT_EQ(r.out, point.out) << c.environment << ' ' << c.options;
    }
  }
}

// A turn's GIF: a frame every STEP degrees from Alpha, each decoding to the
// still the same commands write as PNG at that Alpha, with the same options;
// six seconds a turn, looping forever.
TEST_F(RenderTest, EachFrameOfATurnIsTheStillAtItsAlpha) {
  struct Case {
    std::string options;
    std::string step;
    std::vector<std::string> alphas;
    int delay;
  };
  const std::string scene = "--scale 0,5 --size 10 --decimal , --file '" CRYSTAL_SAMPLE_FILE "' axes copies ";
  for (const Case& c : {Case{"", "90", {"300,5", "30,5", "120,5", "210,5"}, 150},
                        Case{"--zoom 2 --transparent", "180", {"300,5", "120,5"}, 300}}) {
    SCOPED_TRACE(c.options);
    const fs::path gif = dir_ / "turn.gif";
    const RunResult turn =
        Render("--alpha 300,5 --turn " + c.step + " " + c.options + " -o '" + gif.string() + "' " + scene);
    ASSERT_EQ(turn.status, 0) << turn.err;
    const auto decoded = crystal::test::DecodeGif(Slurp(gif));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->loops, 0);
    EXPECT_EQ(decoded->delays, std::vector<int>(c.alphas.size(), c.delay));
    ASSERT_EQ(decoded->frames.size(), c.alphas.size());
    for (std::size_t frame = 0; frame < c.alphas.size(); ++frame) {
      const fs::path still = dir_ / "still.png";
      ASSERT_EQ(Render("--alpha " + c.alphas[frame] + " " + c.options + " -o '" + still.string() + "' " + scene).status,
                0);
      const auto png = crystal::test::DecodePng(Slurp(still));
      ASSERT_TRUE(png);
      EXPECT_EQ(decoded->width, static_cast<int>(png->width));
      EXPECT_TRUE(decoded->frames[frame] == png->pixels) << "Alpha " << c.alphas[frame];
    }
  }
}

// A step that makes no whole turn of 2 to 3600 frames, or a turn not
// written as a GIF, is a usage error: nothing is drawn or written.
TEST_F(RenderTest, ATurnsBadStepOrOutputIsAUsageError) {
  WriteCoordinates("1 2 0.5\n");
  const fs::path gif = dir_ / "turn.gif";
  for (const std::string args :
       {"--turn 0 -o turn.gif", "--turn -5 -o turn.gif", "--turn abc -o turn.gif", "--turn 7 -o turn.gif",
        "--turn 0.05 -o turn.gif", "--turn 360 -o turn.gif", "--turn 1,5 -o turn.gif", "--turn nan -o turn.gif",
        "-o turn.gif --turn", "--turn 15 -o turn.png", "--turn 15 --calls", "-o turn.gif"}) {
    const RunResult r = Render(Texts("30", "50", "10") + args + " axes");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.err.starts_with("crystal-render: ")) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_FALSE(fs::exists(gif)) << args;
    EXPECT_FALSE(fs::exists(dir_ / "turn.png")) << args;
  }
  EXPECT_EQ(Render(Texts("30", "50", "10") + "--turn 7 -o turn.gif axes").err,
            "crystal-render: --turn takes a step in degrees that makes 360 in 2 to 3600 frames, such as 1, 2.5 or "
            "15, not '7'\nTry 'crystal-render --help'.\n");
  // The smallest turn, 2 frames, is drawn; the bounds of the step are the
  // options' (render_options_test.cpp).
  EXPECT_EQ(Render(Texts("30", "50", "10") + "--turn 180 -o turn.gif axes").status, 0);
}

// A frame whose commands report an error ends the turn: its errors are
// printed once, and the GIF is not written, a file of that name keeping its
// bytes; an Alpha the commands do not take is the axes command's error.
TEST_F(RenderTest, AnErrorEndsTheTurnAndWritesNothing) {
  WriteCoordinates("1 2 0.5\n");
  const fs::path gif = dir_ / "turn.gif";
  std::ofstream(gif) << "old";
  for (const auto& [texts, err] : {std::pair{Texts("30", "0,5", "10"), "'0,5' is not a valid floating point value.\n"},
                                   std::pair{Texts("x", "0.5", "10"), "'x' is not a valid floating point value.\n"}}) {
    const RunResult r = Render(texts + "--turn 10 -o '" + gif.string() + "' axes copies");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(Slurp(gif), "old");
  }
}

}  // namespace

/*
 * Calls ParseRenderOptions directly with the arguments that follow the program's name and checks
 * the RenderOptions it returns or the std::invalid_argument it throws. The parser keeps the three
 * texts as typed and leaves their conversion to the commands, while it converts the client size,
 * zoom, decimal symbol and turn step itself. The usage text is compared with the values that the
 * core functions and constants give at run time.
 */
#include "cli/render_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/commands.h"
#include "core/coordinate_file.h"
#include "core/user_locale.h"

namespace crystal::cli {
namespace {

using Args = std::vector<std::string>;

TEST(RenderOptions, DefaultsAndCommandsInOrder) {
  // --calls is present because a parse that names neither it nor an output file throws.
  const RenderOptions o =
      ParseRenderOptions({"--alpha", "30", "--scale", " 1,5 ", "--size", "", "--calls", "axes", "copies", "axes"});
  EXPECT_EQ(o.alpha, "30");
  EXPECT_EQ(o.scale, " 1,5 ");  // as typed: the command converts it
  // An empty text counts as given; leaving out --size, or ending the arguments right after it,
  // throws.
  EXPECT_EQ(o.size, "");
  EXPECT_EQ(o.clientWidth, 956);
  EXPECT_EQ(o.clientHeight, 609);
  EXPECT_FALSE(o.file);
  EXPECT_EQ(o.decimal, U'.');  // the same on every machine
  EXPECT_FALSE(o.output);
  EXPECT_EQ(o.picture, PictureOptions{});
  // The repeated axes stays: commands are kept as a sequence, neither sorted nor merged.
  EXPECT_EQ(o.commands, (std::vector<Command>{Command::Axes, Command::Copies, Command::Axes}));
}

TEST(RenderOptions, EveryOption) {
  // --client takes the next two arguments, so -3 is read as the height and not as an option.
  // Options may follow --calls, which takes no value of its own.
  const RenderOptions o = ParseRenderOptions(
      {"--alpha",   "a", "--scale", "b",     "--size",  "c",      "--file", "/tmp/f.txt",    "--client", "500", "-3",
       "--decimal", "٫", "-o",      "x.svg", "--calls", "--zoom", "8",      "--transparent", "copies"});
  EXPECT_EQ(o.file, "/tmp/f.txt");
  EXPECT_EQ(o.clientWidth, 500);
  EXPECT_EQ(o.clientHeight, -3);
  // The symbol arrives as two UTF-8 bytes and is stored as one code point.
  EXPECT_EQ(o.decimal, U'\u066B');
  EXPECT_EQ(o.output, "x.svg");
  EXPECT_TRUE(o.calls);
  EXPECT_EQ(o.picture, (PictureOptions{8, true}));
}

// "system" stands for the user's regional setting, not for a symbol.
TEST(RenderOptions, DecimalSystemTakesTheUsersSetting) {
  // The empty optional keeps "system" apart from the default, which is a point.
  for (const auto& [symbol, decimal] : {std::pair{"system", std::optional<char32_t>()},
                                        std::pair{",", std::optional(U',')}, std::pair{".", std::optional(U'.')}}) {
    EXPECT_EQ(
        ParseRenderOptions({"--alpha", "1", "--scale", "1", "--size", "1", "--decimal", symbol, "--calls", "axes"})
            .decimal,
        decimal)
        << symbol;
  }
}

// A turn's step, with the point whatever the machine, at the bounds of its
// frame count: 180 degrees make 2 frames, 0.1 degrees 3600.
TEST(RenderOptions, TurnTakesAStepAndItsFrames) {
  // The frame count is 360 divided by the step: 360 / 2.5 = 144.
  for (const auto& [step, value, frames] :
       {std::tuple{"180", 180.0, 2}, std::tuple{"0.1", 0.1, 3600}, std::tuple{"2.5", 2.5, 144}}) {
    const RenderOptions o =
        ParseRenderOptions({"--alpha", "30", "--scale", "1", "--size", "1", "--turn", step, "-o", "turn.gif", "axes"});
    // Stops the test here, since reading through an empty optional below would be undefined.
    ASSERT_TRUE(o.turn) << step;
    EXPECT_EQ(o.turn->step, value) << step;
    EXPECT_EQ(o.turn->frames, frames) << step;
  }
}

TEST(RenderOptions, UsageErrors) {
  const std::vector<Args> cases = {
      {},
      {"axes"},
      {"--alpha", "1", "--scale", "1", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "draw"},
      {"--alpha", "1", "--scale", "1", "--size"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "--client", "10", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "--client", "10x", "5", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "--decimal", "ab", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "--decimal", "", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "--decimal", "\xC3", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "-o", "out.jpg", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "--decimal", "systems", "axes"},
      {"--alpha", "1", "--scale", "1", "--size", "1", "--zoom", "2", "axes"},  // nothing would be written
  };
  for (const Args& args : cases) {
    // Another exception type fails the check as well. The failing argument list is printed, and
    // the loop goes on to the next one.
    EXPECT_THROW((void)ParseRenderOptions(args), std::invalid_argument) << ::testing::PrintToString(args);
  }
}

TEST(RenderOptions, HelpNeedsNothingElse) {
  // Without --help, this list would throw for its missing texts and command.
  EXPECT_TRUE(ParseRenderOptions({"--help"}).help);
  EXPECT_NE(RenderUsage().find("--calls"), std::string::npos);
}

// The defaults it names are the ones the renderer takes on this system.
TEST(RenderOptions, HelpNamesThisSystemsDefaults) {
  const std::string usage = RenderUsage();
  // u8string() yields char8_t, so the bytes are copied into a std::string below before the search.
  const std::u8string file = CoordinateFileLocation().u8string();
  for (const std::string& shown :
       {"(default: " + std::string(file.begin(), file.end()) + ")",
        "(default " + std::to_string(kDesignedClientWidth) + " " + std::to_string(kDesignedClientHeight) + ",",
        std::string(DecimalSymbolSource())}) {
    EXPECT_NE(usage.find(shown), std::string::npos) << shown << " in\n" << usage;
  }
  // A brace left in the text would mean a placeholder that was not filled in.
  EXPECT_EQ(usage.find('{'), std::string::npos) << usage;
}

}  // namespace
}  // namespace crystal::cli

// Structures in the session: the menu's dialog, the command line and a drop
// on the window hand a path to the session, which reads a CIF as a
// structure and takes any other file as the coordinate file, whatever its
// name (through a window that records what the session shows it); the
// notice that names a structure, and the plot area in words.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "form/menu_texts.h"
#include "session/drawing_description.h"
#include "session/file_in_use.h"
#include "session/opened_file.h"
#include "session/session.h"
#include "structure/cif_reader.h"
#include "tests/picture/gif_decode.h"
#include "tests/session/fake_window.h"
#include "testsupport/temp_folder.h"

namespace crystal::session {
namespace {
namespace structures {  // apart from the other files' helpers, in a unity build

namespace fs = std::filesystem;

constexpr form::Size kArea{kPlotAreaWidth, kPlotAreaHeight};

std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::uint32_t> PixelsOf(const Session& session) {
  const Raster& raster = *session.Area().Picture();
  return {raster.Data(), raster.Data() + static_cast<std::size_t>(raster.Width()) * raster.Height()};
}

class OpenFile : public ::testing::Test {
 protected:
  // The structure file `name` of the tests' own, copied into the test's
  // folder as `copy`, so that a test may change it.
  [[nodiscard]] fs::path Structure(std::string_view name, std::string_view copy) const {
    return folder_.Write(fs::path(copy), FileBytes(fs::path(CRYSTAL_TEST_STRUCTURES) / name));
  }
  [[nodiscard]] static std::string NoticeText(const fs::path& cif) {
    return "ShowFileNotice " + NoticeOf(ReadStructure(cif), cif).text;
  }
  void Choose(const std::optional<fs::path>& file) {
    window_.fileToOpen = file;
    window_.calls.clear();
    session_.Perform(form::Action::OpenFile, window_);
  }

  testing::TempFolder folder_{"crystal-open"};
  char32_t decimalSymbol_ = U',';
  Session session_{kArea, CoordinateFile::Chosen(CRYSTAL_SAMPLE_FILE), [] { return "Crystal"; },
                   [this] { return decimalSymbol_; }};
  FakeWindow window_;
};

// The dialog lists coordinate files, CIF files and every file, and opens in
// the folder of the file in use; what was chosen decides the reader by its
// content, and a broken CIF changes nothing but the error box.
TEST_F(OpenFile, TheMenuAsksForAFileAndReadsItByWhatItHolds) {
  const std::string ask = "AskFileToOpen Открыть: Файлы координат *.txt Файлы CIF *.cif Все файлы  in " +
                          Utf8(fs::path(CRYSTAL_SAMPLE_FILE).parent_path());
  const fs::path rockSalt = Structure("rock_salt.cif", "соль.cif");
  const fs::path coordinatesNamedCif = folder_.Write("cell.cif", FileBytes(CRYSTAL_SAMPLE_FILE));
  const fs::path broken = Structure("broken.cif", "broken.cif");
  std::string brokenMessage;
  try {
    (void)ReadStructure(broken);
  } catch (const StructureError& error) {
    brokenMessage = error.what();
  }
  ASSERT_NE(brokenMessage.find("broken.cif"), std::string::npos) << brokenMessage;

  const fs::path sample = CRYSTAL_SAMPLE_FILE;
  struct Case {
    std::string_view name;
    std::optional<fs::path> chosen;
    std::vector<std::string> calls;
    fs::path inUse;  // as the about box names it
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, {ask}, sample},
      {"a CIF", rockSalt, {ask, NoticeText(rockSalt), "WriteScale 8,87"}, rockSalt},
      {"a coordinate file named as a CIF",
       coordinatesNamedCif,
       {ask, "ShowFileNotice Файл координат: cell.cif"},
       coordinatesNamedCif},
      {"a broken CIF", broken, {ask, "ShowError Crystal: " + brokenMessage}, sample},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session_.UseFile(CoordinateFile::Chosen(sample), window_);
    Choose(c.chosen);
    EXPECT_EQ(window_.calls, c.calls);
    session_.Perform(form::Action::About, window_);
    EXPECT_EQ(window_.help.back().values.at(1), (std::pair<std::string_view, std::string>{"file", Utf8(c.inUse)}));
  }
}

// Both commands draw the structure; the axes command reads the file again
// first: a changed file shows its new content and notice, a file that broke
// stops the command before it clears anything; a coordinate file opened
// after it draws as it always did.
TEST_F(OpenFile, AStructureIsDrawnByBothCommandsAndReadAgainAtEachAxesCommand) {
  const fs::path cif = Structure("rock_salt.cif", "structure.cif");
  session_.Open(cif, window_);
  window_.fields = {"30", "8,87", "10"};
  const auto run = [this](form::Action action) {
    window_.calls.clear();
    window_.descriptions.clear();
    session_.Perform(action, window_);
    return window_.calls;
  };

  EXPECT_EQ(run(form::Action::AxesAndCrystal),
            (std::vector<std::string>{"ShowDrawing", "ShowTakenView 30°; 8,87; 10"}));
  ASSERT_EQ(window_.descriptions.size(), 1U);
  EXPECT_TRUE(window_.descriptions[0].starts_with("Серые координатные оси вдоль рёбер ячейки a, b и c."))
      << window_.descriptions[0];
  for (const std::string_view said : {"Рёбра ячейки: 12.", ": 27 (", "Na — ", "Легенда в левом верхнем углу: "}) {
    EXPECT_NE(window_.descriptions[0].find(said), std::string::npos) << said << " in " << window_.descriptions[0];
  }
  EXPECT_EQ(run(form::Action::TranslatedCopies), std::vector<std::string>{"ShowDrawing"});
  EXPECT_NE(window_.descriptions.at(0).find("Копии атомов ячейки, сдвинутые вдоль a, b и c"), std::string::npos)
      << window_.descriptions[0];
  const std::vector<std::uint32_t> drawn = PixelsOf(session_);

  folder_.Write(cif.filename(), FileBytes(fs::path(CRYSTAL_TEST_STRUCTURES) / "broken.cif"));
  const std::vector<std::string> broken = run(form::Action::AxesAndCrystal);
  ASSERT_EQ(broken.size(), 1U);
  EXPECT_TRUE(broken[0].starts_with("ShowError Crystal: ")) << broken[0];
  EXPECT_EQ(PixelsOf(session_), drawn);
  EXPECT_TRUE(window_.descriptions.at(0).starts_with("Рисование остановлено ошибкой")) << window_.descriptions[0];

  folder_.Write(cif.filename(), FileBytes(fs::path(CRYSTAL_TEST_STRUCTURES) / "diamond.cif"));
  EXPECT_EQ(run(form::Action::AxesAndCrystal),
            (std::vector<std::string>{NoticeText(cif), "ShowDrawing", "ShowTakenView 30°; 8,87; 10"}));
  EXPECT_EQ(run(form::Action::AxesAndCrystal), (std::vector<std::string>{"ShowDrawing", "ShowTakenView 30°; 8,87; 10"}))
      << "the notice is shown again only when it changed";

  session_.Open(CRYSTAL_SAMPLE_FILE, window_);
  window_.fields = kGoodView;
  run(form::Action::AxesAndCrystal);
  Session sample(
      kArea, CoordinateFile::Chosen(CRYSTAL_SAMPLE_FILE), [] { return "Crystal"; }, [] { return U','; });
  FakeWindow sampleWindow;
  sample.Perform(form::Action::AxesAndCrystal, sampleWindow);
  EXPECT_EQ(PixelsOf(session_), PixelsOf(sample));
  EXPECT_EQ(window_.descriptions, sampleWindow.descriptions);
}

// A file that cannot be read as it is opened (missing, a folder) is taken as
// the coordinate file, whose next command reports it by its own rules.
TEST_F(OpenFile, AFileThatCannotBeReadYetIsTheCoordinateFileAndTheCommandReportsIt) {
  for (const auto& [name, error] :
       {std::pair{"missing.cif", "File not found."}, std::pair{"folder.cif", "File access denied."}}) {
    SCOPED_TRACE(name);
    const fs::path path = folder_.Path() / name;
    if (std::string_view(name) == "folder.cif") fs::create_directory(path);
    window_.calls.clear();
    session_.Open(path, window_);
    EXPECT_EQ(window_.calls, std::vector<std::string>{"ShowFileNotice Файл координат: " + std::string(name)});
    session_.Perform(form::Action::AxesAndCrystal, window_);
    EXPECT_EQ(window_.calls.back(), "ShowError Crystal: " + std::string(error));
  }
}

// Which reader a file gets is its content's choice: a CIF after comments
// and blank lines, whatever its name; a coordinate file, an empty file and
// what cannot be read are none.
TEST(StructureIn, IsTheCifsStructureAndNullForAnyOtherFile) {
  const testing::TempFolder folder{"crystal-structure-in"};
  const std::string rockSalt = FileBytes(fs::path(CRYSTAL_TEST_STRUCTURES) / "rock_salt.cif");
  EXPECT_NE(StructureIn(folder.Write("rock-salt.txt", rockSalt)), nullptr);
  EXPECT_NE(StructureIn(folder.Write("commented", "# a comment\n\n   \n" + rockSalt)), nullptr);
  EXPECT_EQ(StructureIn(folder.Write("cell.cif", FileBytes(CRYSTAL_SAMPLE_FILE))), nullptr);
  EXPECT_EQ(StructureIn(folder.Write("empty.cif", "")), nullptr);
  EXPECT_EQ(StructureIn(folder.Path() / "missing.cif"), nullptr);
  EXPECT_EQ(StructureIn(folder.Path()), nullptr);
  EXPECT_THROW((void)StructureIn(fs::path(CRYSTAL_TEST_STRUCTURES) / "broken.cif"), StructureError);
}

crystal::Structure HandMadeStructure(std::size_t blockNumber, std::size_t blockCount) {
  crystal::Structure structure;
  structure.name = "Rock salt";
  structure.blockName = "nacl";
  structure.blockNumber = blockNumber;
  structure.blockCount = blockCount;
  structure.formula = "Cl Na";
  structure.spaceGroup = "F m -3 m";
  for (const char* element : {"Na", "Cl", "Na"})
    structure.atoms.push_back({.element = element, .atomicNumber = 0, .label = {}, .fractional = {}, .cartesian = {}});
  return structure;
}

// The name, the formula and the space group; the block when the file holds
// several; the path in the tool tip.
TEST(NoticeOf, NamesTheStructureItsFormulaSpaceGroupAndBlock) {
  const fs::path path = fs::path(u8"кристаллы") / "nacl.cif";
  const std::string tip = "Файл структуры: " + Utf8(path);
  EXPECT_EQ(NoticeOf(HandMadeStructure(1, 1), path), (FileNotice{"Rock salt — Cl Na, F m -3 m", tip, true}));
  EXPECT_EQ(NoticeOf(HandMadeStructure(2, 3), path),
            (FileNotice{"Rock salt — Cl Na, F m -3 m (блок данных «nacl», 2 из 3)", tip, true}));
  crystal::Structure bare = HandMadeStructure(1, 1);
  bare.formula.clear();
  bare.spaceGroup.clear();
  EXPECT_EQ(NoticeOf(bare, path).text, "Rock salt");
}

// For a structure the tally counts by the command that drew: the axes
// command's first three lines are the axes, the rest the cell's edges; its
// atoms, of any colour, are the cell's but for the legend's discs; the
// copies command's blue-ringed atoms are copies, the cell and the legend
// drawn again are not.
TEST(DrawingTally, CountsAStructuresFiguresByTheCommandThatDrewThem) {
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  DrawingTally drawn(kPlotAreaWidth, kPlotAreaHeight);
  area.AddObserver(drawn);
  TCanvas& canvas = area.Canvas();
  const crystal::Structure structure = HandMadeStructure(1, 1);
  drawn.Follow(TalliedCommand::AxesAndCrystal);
  canvas.Pen().SetColor(clGray);
  for (int i = 0; i < 2; ++i) canvas.LineTo(1, 1);
  EXPECT_EQ(DescribeDrawing(drawn, std::nullopt, std::nullopt, &structure),
            "Серые координатные оси вдоль рёбер ячейки a и b.");
  for (int i = 0; i < 1 + 12; ++i) canvas.LineTo(1, 1);
  canvas.Pen().SetColor(clBlack);
  canvas.Ellipse(0, 0, 5, 5);
  EXPECT_EQ(DescribeDrawing(drawn, std::nullopt, std::nullopt, &structure),
            "Серые координатные оси вдоль рёбер ячейки a, b и c. Рёбра ячейки: 12. Атомы ячейки Rock salt: 1 из 3 "
            "(Na — 2, Cl — 1), каждый элемент своим цветом, как в легенде.");
  for (const char* symbol : {"Na", "Cl"}) {  // the legend: a disc and a symbol a row
    canvas.Ellipse(0, 0, 5, 5);
    canvas.TextOut(10, 0, symbol);
  }
  EXPECT_TRUE(DescribeDrawing(drawn, std::nullopt, std::nullopt, &structure)
                  .ends_with("Атомы ячейки Rock salt: 1 из 3 (Na — 2, Cl — 1), каждый элемент своим цветом, как в "
                             "легенде. Легенда в левом верхнем углу: Na, Cl."));
  drawn.Follow(TalliedCommand::TranslatedCopies);
  canvas.Pen().SetColor(clBlue);
  for (int i = 0; i < 40; ++i) canvas.Ellipse(0, 0, 5, 5);
  canvas.Pen().SetColor(clBlack);
  canvas.Ellipse(0, 0, 5, 5);  // the cell again, among its copies, and the legend after them
  canvas.TextOut(10, 0, "Na");
  EXPECT_TRUE(DescribeDrawing(drawn, std::nullopt, std::nullopt, &structure)
                  .ends_with("Копии атомов ячейки, сдвинутые вдоль a, b и c, бледнее и с синим контуром: 40. Легенда в "
                             "левом верхнем углу: Na, Cl."));
}

// A turn of a structure is saved as the window draws it: each frame the
// structure in use with its copies at the frame's Alpha, its colours too.
TEST_F(OpenFile, TheTurnOfAStructureIsItsDrawingAtEachAlpha) {
  session_.Open(Structure("rock_salt.cif", "structure.cif"), window_);
  window_.fields = {"30", "8,87", "10"};
  session_.Perform(form::Action::AxesAndCrystal, window_);
  session_.Perform(form::Action::TranslatedCopies, window_);
  const std::vector<std::uint32_t> atThirty = PixelsOf(session_);
  window_.chosenTurnOptions = TurnSaveOptions{{1, false}, 180};
  window_.chosenFile = ChosenFile{Utf8(folder_.Path() / "turn"), PictureFormat::Gif};
  session_.Perform(form::Action::SaveTurn, window_);
  const auto decoded = test::DecodeGif(FileBytes(folder_.Path() / "turn.gif"));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 2U);
  EXPECT_TRUE(decoded->frames[0] == atThirty);
  window_.fields.alpha = "210";
  session_.Perform(form::Action::AxesAndCrystal, window_);
  session_.Perform(form::Action::TranslatedCopies, window_);
  EXPECT_TRUE(decoded->frames[1] == PixelsOf(session_));
}

}  // namespace structures
}  // namespace
}  // namespace crystal::session

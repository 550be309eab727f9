// The window's behaviour without a window: what each step of a session tells
// the front-ends to show, how large the picture prints and which file type a
// name gets. Both front-ends only turn these answers into their controls.
#include "session/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_errors.h"
#include "session/picture_name.h"
#include "testsupport/png_header.h"
#include "testsupport/temp_folder.h"

namespace crystal::session {
namespace {

constexpr form::Size kArea{kPlotAreaWidth, kPlotAreaHeight};

struct Fields {
  std::string_view alpha, scale, atomSize;
  char32_t decimalSymbol = U'.';
};
constexpr Fields kGoodView{"30", "1", "10"};

// A click on Button1 as a front-end hands it over, at the designed client size.
std::function<void()> AxesClick(Session& session, Fields fields) {
  return [&session, fields] {
    session.AxesAndCrystal(
        AxesInputs{kDesignedClientWidth, kDesignedClientHeight,
                   ParameterTexts{fields.alpha, fields.scale, fields.atomSize, fields.decimalSymbol}});
  };
}

class SessionRun : public ::testing::Test {
 protected:
  testing::TempFolder folder_{"crystal-session"};
  std::string title_ = "Crystal";
  Session session_{kArea, CoordinateFile(CRYSTAL_SAMPLE_FILE), [this] { return title_; }};
};

// One step after another, each with what the window shows after it.
TEST_F(SessionRun, EachStepTellsWhatTheWindowShows) {
  struct Case {
    std::string_view name;
    std::function<void()> step;
    bool drawingChanged;
    std::optional<std::string> edit5;
    std::optional<std::string> error;
  };
  const auto copies = [this] { session_.TranslatedCopies(); };
  const Case cases[] = {
      {"nothing drawn yet, a step that draws nothing", [] {}, false, std::nullopt, std::nullopt},
      {"copies on a new white raster", copies, true, std::nullopt, std::nullopt},
      {"a good axes command", AxesClick(session_, kGoodView), true, "30°; 1; 10", std::nullopt},
      {"more copies", copies, true, std::nullopt, std::nullopt},
      {"a field that is no number, after the area turned white", AxesClick(session_, {"", "1", "10"}), true,
       "30°; 1; 10", "'' is not a valid floating point value."},
      {"the user's decimal symbol", AxesClick(session_, {"12,5", "0,25", "7,6", U','}), true, "12,5°; 0,25; 8",
       std::nullopt},
      {"an error of no kind of the program's", [] { throw std::runtime_error("WIC failed"); }, false, std::nullopt,
       "WIC failed."},
      {"an error that is no std::exception", [] { throw 42; }, false, std::nullopt, "Unknown error."},
      {"a step that draws nothing", [] {}, false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = session_.Run(c.step);
    EXPECT_EQ(outcome.drawingChanged, c.drawingChanged);
    EXPECT_EQ(outcome.takenView ? std::optional(outcome.takenView->text) : std::nullopt, c.edit5);
    EXPECT_EQ(outcome.error ? std::optional(outcome.error->text) : std::nullopt, c.error);
    if (outcome.error) {
      EXPECT_EQ(outcome.error->title, "Crystal");
    }
  }
  EXPECT_TRUE(session_.HasPicture());
}

TEST_F(SessionRun, AMissingFileIsReportedAfterTheViewWasTakenAndTheAxesStay) {
  Session session(kArea, CoordinateFile(folder_.Path() / "solidstate.txt"), [] { return "Crystal"; });
  const Outcome outcome = session.Run(AxesClick(session, {"45", "2", "3"}));
  EXPECT_TRUE(outcome.drawingChanged);
  ASSERT_TRUE(outcome.takenView);
  EXPECT_EQ(outcome.takenView->text, "45°; 2; 3");
  EXPECT_NE(outcome.takenView->toolTip.find("Beta: "), std::string::npos);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->text, "File not found.");
  EXPECT_TRUE(session.HasPicture());
}

// The plot area in words after each step: what is drawn, with the view
// taken, and why a command stopped; a step that draws nothing leaves it.
TEST_F(SessionRun, EachDrawingStepDescribesThePlotAreaInWords) {
  constexpr std::string_view kAxes = "Серые координатные оси: Z вверх, X вниз влево под углом Alpha, Y вниз вправо.";
  constexpr std::string_view kAtoms = "Атомы ячейки, белые круги с красным контуром: 18.";
  constexpr std::string_view kCopies = "Синие копии атомов ячейки, сдвинутые вдоль X, Y и Z: 594.";
  const std::string view = "Вид: Alpha 12,5°, масштаб 0,25, размер атомов 8 пикс.";
  const auto copies = [this] { session_.TranslatedCopies(); };
  struct Case {
    std::string_view name;
    std::function<void()> step;
    std::optional<std::string> description;
  };
  const Case cases[] = {
      {"a step that draws nothing", [] {}, std::nullopt},
      {"a good axes command", AxesClick(session_, {"12,5", "0,25", "7,6", U','}),
       std::string(kAxes) + " " + std::string(kAtoms) + " " + view},
      {"the copies", copies, std::string(kAxes) + " " + std::string(kAtoms) + " " + std::string(kCopies) + " " + view},
      {"a menu item's error", [] { throw std::runtime_error("WIC failed"); }, std::nullopt},
      {"a field that is no number, after the area turned white", AxesClick(session_, {"", "1", "10"}),
       "Рисование остановлено ошибкой: «'' is not a valid floating point value.» Область белая, на ней ничего нет."},
      // in the decimal symbol of the last click, as Edit5 shows it
      {"the copies after it, with the view before", copies,
       std::string(kCopies) + " Вид: Alpha 12.5°, масштаб 0.25, размер атомов 8 пикс."},
  };
  EXPECT_EQ(session_.DrawingDescription(), "Пока ничего не нарисовано.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = session_.Run(c.step);
    EXPECT_EQ(outcome.drawingDescription, c.description);
    if (outcome.drawingDescription) {
      EXPECT_EQ(session_.DrawingDescription(), *outcome.drawingDescription);
    }
  }
}

// A command that stops part way says how far it came: the axes stay when the
// file is missing; a missing file stops the copies before the first.
TEST_F(SessionRun, AStoppedDrawingSaysWhyAndWhatItDrewBefore) {
  Session session(kArea, CoordinateFile(folder_.Path() / "solidstate.txt"), [] { return "Crystal"; });
  EXPECT_EQ(session.Run(AxesClick(session, {"45", "2", "3"})).drawingDescription,
            "Рисование остановлено ошибкой: «File not found.» Серые координатные оси: Z вверх, X вниз влево под "
            "углом Alpha, Y вниз вправо. Вид: Alpha 45°, масштаб 2, размер атомов 3 пикс.");
  Session fresh(kArea, CoordinateFile(folder_.Path() / "solidstate.txt"), [] { return "Crystal"; });
  EXPECT_EQ(fresh.Run([&fresh] { fresh.TranslatedCopies(); }).drawingDescription,
            "Рисование остановлено ошибкой: «File not found.» Пока ничего не нарисовано.");
}

// The tally counts the calls as they reach the area, a clearing of the whole
// area starting it afresh; a part-drawn block of copies names its axes.
TEST(DrawingTally, CountsTheFiguresSinceTheWholeAreaWasCleared) {
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  DrawingTally drawn(kPlotAreaWidth, kPlotAreaHeight);
  area.AddObserver(drawn);
  TCanvas& canvas = area.Canvas();
  canvas.Pen().SetColor(clRed);
  canvas.Ellipse(0, 0, 5, 5);
  canvas.FillRect({0, 0, 100, 100});  // a part: the atom stays
  canvas.Pen().SetColor(clBlue);
  for (int i = 0; i < 200; ++i) canvas.Ellipse(0, 0, 5, 5);
  EXPECT_EQ(DescribeDrawing(drawn, std::nullopt, std::nullopt),
            "Атомы ячейки, белые круги с красным контуром: 1 из 18. Синие копии атомов ячейки, сдвинутые вдоль X и "
            "Y: 200 из 594.");
  canvas.FillRect({kPlotAreaWidth, kPlotAreaHeight, 0, 0});  // the whole area, its corners either way round
  canvas.Pen().SetColor(clGray);
  canvas.LineTo(1, 1);
  EXPECT_EQ(DescribeDrawing(drawn, std::nullopt, std::nullopt), "Серые координатные оси: Z вверх.");
}

TEST_F(SessionRun, TheErrorTakesTheApplicationTitleOfTheMomentAndItsWholeMessage) {
  title_ = "Other";
  const std::string withNul = std::string("'3") + '\0' + "0' is not a valid floating point value";
  const Outcome outcome = session_.Run([] {
    throw ConversionError(
        std::string("3\0"
                    "0",
                    3));
  });
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->title, "Other");
  EXPECT_EQ(outcome.error->text, withNul + ".");
}

TEST_F(SessionRun, BeforeAnyCommandThereIsNoPictureAndAskingMakesNone) {
  const Outcome outcome = session_.Run([] {});
  EXPECT_FALSE(outcome.drawingChanged);
  EXPECT_FALSE(session_.HasPicture());
}

TEST_F(SessionRun, TheFiguresRecordTheDrawingForTheSvgCopy) {
  EXPECT_TRUE(session_.Figures().Empty());
  EXPECT_FALSE(session_.Run(AxesClick(session_, kGoodView)).error);
  EXPECT_FALSE(session_.Figures().Empty());
  EXPECT_EQ(session_.CoordinateFilePath(), std::filesystem::path(CRYSTAL_SAMPLE_FILE));
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The options start at zoom 1 and opaque; once chosen, they make every save
// after, of either type, until others are chosen.
TEST_F(SessionRun, TheChosenSaveOptionsHoldForEverySaveAfterThem) {
  ASSERT_FALSE(session_.Run(AxesClick(session_, kGoodView)).error);
  EXPECT_EQ(session_.SaveOptions(), (PictureOptions{1, false}));
  session_.SavePicture(folder_.Path() / "plain.png", PictureFormat::Png);
  session_.ChooseSaveOptions({3, true});
  session_.SavePicture(folder_.Path() / "first.png", PictureFormat::Png);
  session_.SavePicture(folder_.Path() / "second.png", PictureFormat::Png);
  session_.SavePicture(folder_.Path() / "scaled.svg", PictureFormat::Svg);
  EXPECT_EQ(session_.SaveOptions(), (PictureOptions{3, true}));

  struct Case {
    std::string_view file;
    std::uint32_t width, height;
    bool transparency;
  };
  for (const Case& c : {Case{"plain.png", 633, 575, false}, Case{"first.png", 1899, 1725, true},
                        Case{"second.png", 1899, 1725, true}}) {
    SCOPED_TRACE(std::string(c.file));
    const std::optional<testing::PngHeader> header = testing::ReadPngHeader(FileBytes(folder_.Path() / c.file));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
    EXPECT_EQ(header->transparency, c.transparency);
  }
  EXPECT_NE(FileBytes(folder_.Path() / "scaled.svg").find(R"(width="1899" height="1725")"), std::string::npos);
}

TEST_F(SessionRun, AZoomOutsideOneToEightIsRefusedAndTheChoiceBeforeStays) {
  session_.ChooseSaveOptions({8, true});
  for (const int zoom : {0, 9, -1}) {
    EXPECT_THROW(session_.ChooseSaveOptions({zoom, false}), std::invalid_argument) << zoom;
  }
  EXPECT_EQ(session_.SaveOptions(), (PictureOptions{8, true}));
}

// Whole or nothing: a save that fails leaves no file and reports why,
// through the step's guard.
TEST_F(SessionRun, ASaveThatFailsWritesNothingAndReportsWhy) {
  ASSERT_FALSE(session_.Run(AxesClick(session_, kGoodView)).error);
  session_.ChooseSaveOptions({2, false});
  const std::filesystem::path missing = folder_.Path() / "missing" / "cell.png";
  const Outcome outcome = session_.Run([&] { session_.SavePicture(missing, PictureFormat::Png); });
  ASSERT_TRUE(outcome.error);
  EXPECT_TRUE(outcome.error->text.starts_with("Не удалось сохранить рисунок в файл «")) << outcome.error->text;
  EXPECT_NE(outcome.error->text.find("такой папки нет"), std::string::npos) << outcome.error->text;
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

TEST(CompleteFileName, GivesANameTheEndingOfItsType) {
  struct Case {
    std::string_view typed;
    PictureFormat chosen;
    SaveTarget target;
  };
  using enum PictureFormat;
  for (const Case& c : {
           Case{"/tmp/cell", Png, {"/tmp/cell.png", Png}},
           Case{"/tmp/cell", Svg, {"/tmp/cell.svg", Svg}},
           Case{"/tmp/cell.png", Png, {"/tmp/cell.png", Png}},
           Case{"/tmp/cell.SVG", Svg, {"/tmp/cell.SVG", Svg}},
           Case{"/tmp/cell.Png", Svg, {"/tmp/cell.Png", Png}},
           Case{"/tmp/cell.svg", Png, {"/tmp/cell.svg", Svg}},
           Case{"/tmp/cell.jpg", Png, {"/tmp/cell.jpg.png", Png}},
           Case{"/tmp/v1.svg/cell", Png, {"/tmp/v1.svg/cell.png", Png}},
           Case{"/tmp/кристалл", Svg, {"/tmp/кристалл.svg", Svg}},
           Case{"svg", Png, {"svg.png", Png}},
       }) {
    EXPECT_EQ(CompleteFileName(c.typed, c.chosen), c.target) << c.typed;
  }
}

}  // namespace
}  // namespace crystal::session

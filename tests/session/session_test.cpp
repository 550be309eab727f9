// Every flow behind the window's buttons and menu items, through a window
// that records the primitives the session calls on it and answers its
// dialogs as the test says: both windows only carry these calls out.
#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_errors.h"
#include "core/utf8.h"
#include "form/menu_texts.h"
#include "form/turn.h"
#include "session/picture_name.h"
#include "tests/picture/gif_decode.h"
#include "tests/session/fake_window.h"
#include "testsupport/png_header.h"
#include "testsupport/temp_folder.h"

namespace crystal::session {
namespace {

constexpr form::Size kArea{kPlotAreaWidth, kPlotAreaHeight};
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The calls as expected, in their order; an expected call that ends in "…"
// stands for every call that begins with the text before it.
void ExpectCalls(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
  constexpr std::string_view kAnyEnd = "…";
  ASSERT_EQ(calls.size(), expected.size()) << ::testing::PrintToString(calls);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string_view wanted = expected[i];
    if (wanted.ends_with(kAnyEnd)) {
      EXPECT_TRUE(calls[i].starts_with(wanted.substr(0, wanted.size() - kAnyEnd.size()))) << calls[i];
    } else {
      EXPECT_EQ(calls[i], wanted);
    }
  }
}

class SessionFlow : public ::testing::Test {
 protected:
  // The axes and the cell drawn, and the calls that took forgotten.
  void Draw() {
    session_.Perform(form::Action::AxesAndCrystal, window_);
    window_.calls.clear();
  }

  [[nodiscard]] std::string Path(std::string_view name) const { return Utf8(folder_.Path() / name); }

  testing::TempFolder folder_{"crystal-session"};
  std::string title_ = "Crystal";
  char32_t decimalSymbol_ = U'.';  // the user's, as the settings stand
  Session session_{kArea, CoordinateFile(CRYSTAL_SAMPLE_FILE), [this] { return title_; },
                   [this] { return decimalSymbol_; }};
  FakeWindow window_;
};

const std::string kSaveAsk = "AskSaveOptions ×1 opaque 633×575";
const std::string kSaveName = "AskFileName Сохранить визуализацию: Рисунок PNG.png Рисунок SVG.svg crystal.png";
const std::string kPrintAsk = "AskPrinter Печать: Кристаллическая ячейка";

std::string NothingDrawn(std::string_view title, std::string_view verb) {
  return "Inform " + std::string(title) + ": " + form::NothingDrawnYet(verb);
}

// Every action before anything is drawn: the drawing commands draw, the
// items that need a picture say there is none yet and ask nothing.
TEST_F(SessionFlow, BeforeAnyDrawingEachActionShowsItsFirstAnswer) {
  using enum form::Action;
  struct Case {
    form::Action action;
    std::vector<std::string> calls;
  };
  for (const Case& c : {
           Case{None, {}}, Case{SavePicture, {NothingDrawn(form::kSaveTitle, form::kSaveVerb)}},
           Case{Print, {NothingDrawn(form::kPrintTitle, form::kPrintVerb)}},
           Case{CopyPicture, {NothingDrawn(form::kCopyTitle, form::kCopyVerb)}}, Case{Close, {"Close"}},
           Case{About, {"ShowAbout О программе"}}, Case{Manual, {"ShowManual Руководство"}},
           Case{TranslatedCopies, {"ShowDrawing"}},  // on a new white raster, with no view taken
       }) {
    window_.calls.clear();
    session_.Perform(c.action, window_);
    EXPECT_EQ(window_.calls, c.calls) << static_cast<int>(c.action);
  }
}

// The menu items' flows once a picture stands, with the user's answers:
// every cancel ends the flow where it is, every failure in the error box.
TEST_F(SessionFlow, EachMenuItemAsksInItsOrderAndEndsAtACancelOrInTheErrorBox) {
  using enum form::Action;
  struct Case {
    std::string_view name;
    form::Action action;
    std::function<void(FakeWindow&)> answer;
    std::vector<std::string> calls;
  };
  const std::string cell = Path("cell");
  const std::string missing = Path("missing/cell.png");
  const Case cases[] = {
      {"save",
       SavePicture,
       [&](FakeWindow& w) {
         w.chosenFile = ChosenFile{cell, PictureFormat::Png};
       },
       {kSaveAsk, kSaveName}},
      {"save options cancelled", SavePicture, [](FakeWindow& w) { w.cancelOptions = true; }, {kSaveAsk}},
      {"save dialog cancelled", SavePicture, [](FakeWindow&) {}, {kSaveAsk, kSaveName}},
      {"a dialog that fails",
       SavePicture,
       [](FakeWindow& w) { w.dialogsFail = true; },
       {kSaveAsk, "ShowError Crystal: File access denied."}},
      {"a write that fails",
       SavePicture,
       [&](FakeWindow& w) {
         w.chosenFile = ChosenFile{missing, PictureFormat::Png};
       },
       {kSaveAsk, kSaveName,
        "ShowError Crystal: Не удалось сохранить рисунок в файл «" + missing + "»: такой папки нет (…"}},
      {"print twice as large", Print, [](FakeWindow&) {}, {kPrintAsk, "Print 633×575 at 0,0 ×2"}},
      {"print centred on an upright page",
       Print,
       [](FakeWindow& w) {
         w.page = {700, 1100};
       },
       {kPrintAsk, "Print 633×575 at 33,262 ×1"}},
      {"print dialog cancelled", Print, [](FakeWindow& w) { w.printerChosen = false; }, {kPrintAsk}},
      {"a printer that fails",
       Print,
       [](FakeWindow& w) { w.printerTakesThePage = false; },
       {kPrintAsk, "Print 633×575 at 0,0 ×2", "ShowError Crystal: " + std::string(form::kPrintFailed)}},
      {"copy", CopyPicture, [](FakeWindow&) {}, {"PutOnClipboard 633×575"}},
      {"a clipboard held elsewhere",
       CopyPicture,
       [](FakeWindow& w) { w.clipboardFree = false; },
       {"PutOnClipboard 633×575", "ShowError Crystal: " + std::string(form::kCopyFailed)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_ = FakeWindow();
    Draw();
    c.answer(window_);
    session_.Perform(c.action, window_);
    ExpectCalls(window_.calls, c.calls);
  }
  EXPECT_EQ(testing::ReadPngHeader(FileBytes(cell + ".png"))->width, 633U) << "the save wrote the picture";
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

// One step after another: the drawing shows after each command that
// changed it, Edit5 after the axes command, with the view the last one that
// stored it all took (one that failed at a field shows the view before it
// again), and the error box last.
TEST_F(SessionFlow, TheCommandsShowTheDrawingThenEdit5ThenTheError) {
  struct Case {
    std::string_view name;
    form::Action action;
    ViewFields fields;
    char32_t decimalSymbol;
    std::vector<std::string> calls;
  };
  using enum form::Action;
  const Case cases[] = {
      {"many digits",
       AxesAndCrystal,
       {"1.23456789", "1e3", "3"},
       U'.',
       {"ShowDrawing", "ShowTakenView 1.23457°; 1000; 3"}},
      {"the scale rejected",
       AxesAndCrystal,
       {"45", "", "3"},
       U'.',
       {"ShowDrawing", "ShowTakenView 1.23457°; 1000; 3",
        "ShowError Crystal: '' is not a valid floating point value."}},
      {"the atom size rejected",
       AxesAndCrystal,
       {"45", "2", "3 px"},
       U'.',
       {"ShowDrawing", "ShowTakenView 1.23457°; 1000; 3", "ShowError Crystal: '3 px' …"}},
      {"a good axes command", AxesAndCrystal, kGoodView, U'.', {"ShowDrawing", "ShowTakenView 30°; 1; 10"}},
      {"copies", TranslatedCopies, kGoodView, U'.', {"ShowDrawing"}},
      {"a field that is no number, after the area turned white",
       AxesAndCrystal,
       {"", "1", "10"},
       U'.',
       {"ShowDrawing", "ShowTakenView 30°; 1; 10", "ShowError Crystal: '' is not a valid floating point value."}},
      {"the user's decimal symbol",
       AxesAndCrystal,
       {"12,5", "0,25", "7,6"},
       U',',
       {"ShowDrawing", "ShowTakenView 12,5°; 0,25; 8"}},
      {"a step that draws nothing", About, kGoodView, U'.', {"ShowAbout О программе"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    decimalSymbol_ = c.decimalSymbol;
    window_.calls.clear();
    window_.fields = c.fields;
    session_.Perform(c.action, window_);
    ExpectCalls(window_.calls, c.calls);
  }
}

TEST_F(SessionFlow, AMissingFileIsReportedAfterTheViewWasTakenAndTheAxesStay) {
  Session session(kArea, CoordinateFile(folder_.Path() / "solidstate.txt"), [] { return "Crystal"; });
  window_.fields = {"45", "2", "3"};
  session.Perform(form::Action::AxesAndCrystal, window_);
  EXPECT_EQ(window_.calls,
            (std::vector<std::string>{"ShowDrawing", "ShowTakenView 45°; 2; 3", "ShowError Crystal: File not found."}));
  EXPECT_NE(session.Area().Picture(), nullptr);
}

TEST_F(SessionFlow, TheErrorTakesTheApplicationTitleOfTheMomentAndItsWholeMessage) {
  title_ = "Other";
  window_.fields = {std::string("3\0"
                                "0",
                                3),
                    "1", "10"};
  session_.Perform(form::Action::AxesAndCrystal, window_);
  const std::string withNul = std::string("'3") + '\0' + "0' is not a valid floating point value";
  ASSERT_FALSE(window_.calls.empty());
  EXPECT_EQ(window_.calls.back(), "ShowError Other: " + withNul + ".");
}

// The axes command reads the client size: it clears only the part of the
// plot area that the client area shows, so a small window keeps the drawing
// before beyond it.
TEST_F(SessionFlow, TheAxesCommandClearsWhatTheClientAreaShows) {
  const auto redrawnIn = [](form::Size client) {
    Session session(
        kArea, CoordinateFile(CRYSTAL_SAMPLE_FILE), [] { return "Crystal"; }, [] { return U'.'; });
    FakeWindow window;
    session.Perform(form::Action::AxesAndCrystal, window);
    window.fields = {"60", "2", "10"};
    window.client = client;
    session.Perform(form::Action::AxesAndCrystal, window);
    const Raster& raster = *session.Area().Picture();
    return std::vector<std::uint32_t>(raster.Data(), raster.Data() + std::size_t{633} * 575);
  };
  EXPECT_NE(redrawnIn({400, 300}), redrawnIn({kDesignedClientWidth, kDesignedClientHeight}));
  EXPECT_EQ(redrawnIn({kPlotAreaWidth, kPlotAreaHeight}), redrawnIn({kDesignedClientWidth, kDesignedClientHeight}));
}

// The options start at zoom 1 and opaque; once chosen, they make every save
// after, of either type, until others are chosen. A name with a type's
// ending in any letter case is that type, whichever was chosen beside it.
TEST_F(SessionFlow, TheChosenSaveOptionsHoldForEverySaveAfterThem) {
  Draw();
  const auto save = [this](std::string_view name, PictureFormat chosen, std::optional<PictureOptions> options = {}) {
    window_.chosenOptions = options;
    window_.chosenFile = ChosenFile{Path(name), chosen};
    session_.Perform(form::Action::SavePicture, window_);
  };
  save("plain", PictureFormat::Png);
  save("first.png", PictureFormat::Png, PictureOptions{3, true});
  save("second.PNG", PictureFormat::Svg);
  save("scaled.svg", PictureFormat::Png);
  EXPECT_EQ(window_.calls[0], kSaveAsk);
  EXPECT_EQ(window_.calls[4], "AskSaveOptions ×3 clear 633×575");
  EXPECT_TRUE(std::ranges::none_of(window_.calls, [](const std::string& call) {
    return call.starts_with("ShowError");
  })) << ::testing::PrintToString(window_.calls);

  struct Case {
    std::string_view file;
    std::uint32_t width, height;
    bool transparency;
  };
  for (const Case& c : {Case{"plain.png", 633, 575, false}, Case{"first.png", 1899, 1725, true},
                        Case{"second.PNG", 1899, 1725, true}}) {
    SCOPED_TRACE(std::string(c.file));
    const std::optional<testing::PngHeader> header = testing::ReadPngHeader(FileBytes(folder_.Path() / c.file));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
    EXPECT_EQ(header->transparency, c.transparency);
  }
  EXPECT_NE(FileBytes(folder_.Path() / "scaled.svg").find(R"(width="1899" height="1725")"), std::string::npos);
}

// A window that answers a zoom outside 1..8 has it refused; the choice
// before stays and nothing is written.
TEST_F(SessionFlow, AZoomOutsideOneToEightIsRefusedAndTheChoiceBeforeStays) {
  Draw();
  window_.chosenOptions = PictureOptions{8, true};
  session_.Perform(form::Action::SavePicture, window_);
  for (const int zoom : {0, 9, -1}) {
    window_.chosenOptions = PictureOptions{zoom, false};
    window_.chosenFile = ChosenFile{Path("cell.png"), PictureFormat::Png};
    session_.Perform(form::Action::SavePicture, window_);
    EXPECT_TRUE(window_.calls.back().starts_with("ShowError Crystal: zoom ")) << window_.calls.back();
  }
  window_.calls.clear();
  window_.cancelOptions = true;
  session_.Perform(form::Action::SavePicture, window_);
  EXPECT_EQ(window_.calls, std::vector<std::string>{"AskSaveOptions ×8 clear 633×575"});
  EXPECT_FALSE(std::filesystem::exists(Path("cell.png")));
}

// The help texts name the program, the file in use now (a drop changes it)
// and the user's decimal symbol, the about box as the manual.
TEST_F(SessionFlow, TheHelpNamesTheProgramTheFileInUseAndTheDecimalSymbol) {
  decimalSymbol_ = U',';
  const std::filesystem::path dropped = folder_.Path() / PathFromUtf8("ячейка графита.txt");
  session_.UseFile(CoordinateFile::Chosen(dropped), window_);
  session_.Perform(form::Action::About, window_);
  session_.Perform(form::Action::Manual, window_);
  EXPECT_EQ(window_.calls, (std::vector<std::string>{"ShowFileNotice Файл координат: ячейка графита.txt",
                                                     "ShowAbout О программе", "ShowManual Руководство"}));
  const form::Values values{
      {"program", std::string(form::kProgramNameAndVersion)}, {"file", Utf8(dropped)}, {"decimal", ","}};
  ASSERT_EQ(window_.help.size(), 2U);
  EXPECT_EQ(window_.help[0].text, form::AboutText());
  EXPECT_EQ(window_.help[0].values, values);
  EXPECT_EQ(window_.help[1].text, form::ManualText());
  EXPECT_EQ(window_.help[1].values, values);
}

// The plot area in words after each drawing command: what is drawn, with the
// view taken in the user's decimal notation, and why a command stopped; an
// action that draws nothing leaves it.
TEST_F(SessionFlow, EachDrawingCommandDescribesThePlotAreaInWords) {
  constexpr std::string_view kAxes = "Серые координатные оси: Z вверх, X вниз влево под углом Alpha, Y вниз вправо.";
  constexpr std::string_view kAtoms = "Атомы ячейки, белые круги с красным контуром: 18.";
  constexpr std::string_view kCopies = "Синие копии атомов ячейки, сдвинутые вдоль X, Y и Z: 594.";
  const std::string view = "Вид: Alpha 12,5°, масштаб 0,25, размер атомов 8 пикс.";
  using enum form::Action;
  struct Case {
    std::string_view name;
    form::Action action;
    ViewFields fields;
    char32_t decimalSymbol;
    std::vector<std::string> descriptions;
  };
  const ViewFields good{"12,5", "0,25", "7,6"};
  const Case cases[] = {
      {"an item that draws nothing", About, good, U',', {}},
      {"a good axes command",
       AxesAndCrystal,
       good,
       U',',
       {std::string(kAxes) + " " + std::string(kAtoms) + " " + view}},
      {"the copies",
       TranslatedCopies,
       good,
       U',',
       {std::string(kAxes) + " " + std::string(kAtoms) + " " + std::string(kCopies) + " " + view}},
      {"an item that fails", SavePicture, good, U',', {}},
      {"a field that is no number, after the area turned white",
       AxesAndCrystal,
       {"", "1", "10"},
       U'.',
       {"Рисование остановлено ошибкой: «'' is not a valid floating point value.» Область белая, на ней ничего нет."}},
      {"the copies after it, with the view before",
       TranslatedCopies,
       good,
       U'.',
       {std::string(kCopies) + " Вид: Alpha 12.5°, масштаб 0.25, размер атомов 8 пикс."}},
  };
  EXPECT_EQ(session_.DrawingDescription(), "Пока ничего не нарисовано.");
  window_.dialogsFail = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.fields = c.fields;
    decimalSymbol_ = c.decimalSymbol;
    window_.descriptions.clear();
    session_.Perform(c.action, window_);
    EXPECT_EQ(window_.descriptions, c.descriptions);
  }
}

// A command that stops part way says how far it came: the axes stay when the
// file is missing; a missing file stops the copies before the first.
TEST_F(SessionFlow, AStoppedDrawingSaysWhyAndWhatItDrewBefore) {
  window_.fields = {"45", "2", "3"};
  Session session(kArea, CoordinateFile(folder_.Path() / "solidstate.txt"), [] { return "Crystal"; });
  session.Perform(form::Action::AxesAndCrystal, window_);
  EXPECT_EQ(window_.descriptions,
            std::vector<std::string>{"Рисование остановлено ошибкой: «File not found.» Серые координатные оси: Z "
                                     "вверх, X вниз влево под углом Alpha, Y вниз вправо. Вид: Alpha 45°, масштаб 2, "
                                     "размер атомов 3 пикс."});
  Session fresh(kArea, CoordinateFile(folder_.Path() / "solidstate.txt"), [] { return "Crystal"; });
  window_.descriptions.clear();
  fresh.Perform(form::Action::TranslatedCopies, window_);
  EXPECT_EQ(window_.descriptions,
            std::vector<std::string>{"Рисование остановлено ошибкой: «File not found.» Пока ничего не нарисовано."});
}

// The pixels of the plot area, for comparing two drawings.
std::vector<std::uint32_t> PixelsOf(const Session& session) {
  const Raster& raster = *session.Area().Picture();
  return {raster.Data(), raster.Data() + static_cast<std::size_t>(raster.Width()) * raster.Height()};
}

// A turn step writes Edit1 first, in the user's notation, within [0, 360)
// and to hundredths, then draws as Button1 does, and the copies again when
// the drawing had them.
TEST_F(SessionFlow, ATurnStepWritesAlphaThenDrawsAsTheButtonsWould) {
  struct Case {
    std::string_view name;
    std::string startAlpha;
    char32_t decimalSymbol;
    double degrees;
    bool copies;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"half a degree", "30", U'.', 0.5, false, {"WriteAlpha 30.5", "ShowDrawing", "ShowTakenView 30.5°; 1; 10"}},
      {"the user's decimal symbol",
       "30,25",
       U',',
       -15,
       false,
       {"WriteAlpha 15,25", "ShowDrawing", "ShowTakenView 15,25°; 1; 10"}},
      {"past 360", "359,5", U',', 1, false, {"WriteAlpha 0,5", "ShowDrawing", "ShowTakenView 0,5°; 1; 10"}},
      {"below 0", "0", U'.', -0.5, false, {"WriteAlpha 359.5", "ShowDrawing", "ShowTakenView 359.5°; 1; 10"}},
      {"a start beyond a turn", "1E3", U'.', 15, false, {"WriteAlpha 295", "ShowDrawing", "ShowTakenView 295°; 1; 10"}},
      {"a start below -360", " -725.5 ", U'.', 0, false, {"WriteAlpha 354.5", "…", "…"}},
      {"rounded to hundredths", "12.344", U'.', 1, false, {"WriteAlpha 13.34", "…", "…"}},
      {"a hair below 360 becomes 0", "-0.001", U'.', 0, false, {"WriteAlpha 0", "…", "…"}},
      {"with the copies",
       "30",
       U'.',
       1,
       true,
       {"WriteAlpha 31", "ShowDrawing", "ShowTakenView 31°; 1; 10", "ShowDrawing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    decimalSymbol_ = c.decimalSymbol;
    window_.fields = {c.startAlpha, "1", "10"};
    session_.Perform(form::Action::AxesAndCrystal, window_);
    if (c.copies) session_.Perform(form::Action::TranslatedCopies, window_);
    window_.fields.alpha = c.startAlpha;
    window_.calls.clear();
    session_.TurnStep(c.degrees, window_);
    ExpectCalls(window_.calls, c.calls);
  }
}

// The turned drawing is the one the user gets by typing that Alpha and
// clicking: with the copies, and after the copies were covered by a new
// axes command, without them.
TEST_F(SessionFlow, ATurnDrawsTheSamePixelsAsTypingTheAlphaAndClicking) {
  using enum form::Action;
  struct Case {
    std::string_view name;
    std::vector<form::Action> before;
  };
  for (const Case& c : {Case{"axes", {AxesAndCrystal}}, Case{"copies", {AxesAndCrystal, TranslatedCopies}},
                        Case{"copies covered", {TranslatedCopies, AxesAndCrystal}}}) {
    SCOPED_TRACE(c.name);
    const auto session = [] {
      return std::make_unique<Session>(
          kArea, CoordinateFile(CRYSTAL_SAMPLE_FILE), [] { return "Crystal"; }, [] { return U'.'; });
    };
    const std::unique_ptr<Session> turned = session();
    const std::unique_ptr<Session> clicked = session();
    FakeWindow turnedWindow, clickedWindow;
    turnedWindow.fields = clickedWindow.fields = {"30", "0.5", "8"};
    for (const form::Action action : c.before) {
      turned->Perform(action, turnedWindow);
      clicked->Perform(action, clickedWindow);
    }
    turned->BeginTurn();
    for (const int pixels : {3, 40, 95}) turned->Turn(pixels * form::kDegreesPerPixel, turnedWindow);
    clickedWindow.fields.alpha = "77.5";
    for (const form::Action action : c.before) {
      if (action == AxesAndCrystal) clicked->Perform(AxesAndCrystal, clickedWindow);
    }
    if (c.before.back() == TranslatedCopies) clicked->Perform(TranslatedCopies, clickedWindow);
    EXPECT_EQ(turnedWindow.fields.alpha, "77.5");
    EXPECT_EQ(turned->DrawingDescription(), clicked->DrawingDescription());
    EXPECT_EQ(PixelsOf(*turned), PixelsOf(*clicked));
  }
}

// Every step of a turn counts from Alpha at its first step, whatever Edit1
// holds by then: many steps there and back end where they began, to the
// digit; each key step is a turn of its own, from Edit1 as it stands.
TEST_F(SessionFlow, ATurnCountsFromItsStartWithoutDrift) {
  decimalSymbol_ = U',';
  window_.fields = {"30,01", "1", "10"};
  session_.BeginTurn();
  for (int pixels = 1; pixels <= 900; ++pixels) session_.Turn(pixels * form::kDegreesPerPixel, window_);
  EXPECT_EQ(window_.fields.alpha, "120,01");  // 30.01 + 450, less a turn
  for (int pixels = 900; pixels >= -7; --pixels) session_.Turn(pixels * form::kDegreesPerPixel, window_);
  EXPECT_EQ(window_.fields.alpha, "26,51");
  session_.Turn(0, window_);
  EXPECT_EQ(window_.fields.alpha, "30,01");

  window_.fields.alpha = "12,344";
  for (const form::TurnKey& key : form::kTurnKeys) session_.TurnStep(key.degrees, window_);
  EXPECT_EQ(window_.fields.alpha, "12,34");
  session_.TurnStep(15, window_);
  session_.TurnStep(-1, window_);
  EXPECT_EQ(window_.fields.alpha, "26,34");
  EXPECT_TRUE(std::ranges::none_of(window_.calls, [](const std::string& call) {
    return call.starts_with("ShowError");
  })) << ::testing::PrintToString(window_.calls);
}

// A field the command cannot take: the first step shows its error, once,
// as Button1 would, and the turn stops until the next one begins. Where it
// is Edit1 the step has no Alpha to turn and writes nothing.
TEST_F(SessionFlow, AnErrorShowsOnceAndStopsTheTurn) {
  struct Case {
    std::string_view name;
    ViewFields fields;
    std::vector<std::string> firstStep;
  };
  const Case cases[] = {
      {"the scale", {"30", "1 m", "10"}, {"WriteAlpha 31", "ShowDrawing", "ShowError Crystal: '1 m' …"}},
      {"Alpha", {"30°", "1", "10"}, {"ShowDrawing", "ShowError Crystal: '30°' …"}},
      {"Alpha beyond a double", {"1E400", "1", "10"}, {"ShowDrawing", "ShowError Crystal: Floating point overflow."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(
        kArea, CoordinateFile(CRYSTAL_SAMPLE_FILE), [] { return "Crystal"; }, [] { return U'.'; });
    FakeWindow window;
    window.fields = c.fields;
    session.BeginTurn();
    for (const int pixels : {2, 4, 6}) session.Turn(pixels * form::kDegreesPerPixel, window);
    ExpectCalls(window.calls, c.firstStep);

    window.calls.clear();
    window.fields = c.fields;
    session.TurnStep(1, window);
    ExpectCalls(window.calls, c.firstStep);
  }
}

// Before anything is drawn a key step draws, as the click does.
TEST_F(SessionFlow, AKeyStepBeforeAnyDrawingDraws) {
  session_.TurnStep(-15, window_);
  EXPECT_EQ(window_.calls, (std::vector<std::string>{"WriteAlpha 15", "ShowDrawing", "ShowTakenView 15°; 1; 10"}));
  EXPECT_NE(session_.Area().Picture(), nullptr);
}

const std::string kTurnAsk = "AskTurnSaveOptions ×1 opaque 5° (72 кадра) 633×575";
const std::string kTurnName = "AskFileName Сохранить вращение: Анимация GIF.gif crystal.gif";

// «Сохранить вращение…» as the save item: the options, then the file, each
// cancel ending it there and each failure in the error box; the name gets
// ".gif" unless it has it. The window's drawing and Edit1 stay as they are.
TEST_F(SessionFlow, TheTurnsSaveAsksItsOptionsThenTheFileAndEndsAtACancelOrInTheErrorBox) {
  struct Case {
    std::string_view name;
    std::function<void(FakeWindow&)> answer;
    std::vector<std::string> calls;
    std::string_view written;  // the file the save wrote, if any
  };
  const std::string missing = Path("missing/turn.gif");
  const Case cases[] = {
      {"save",
       [&](FakeWindow& w) {
         w.chosenFile = ChosenFile{Path("turn"), PictureFormat::Gif};
       },
       {kTurnAsk, kTurnName},
       "turn.gif"},
      {"a name with the ending in capitals",
       [&](FakeWindow& w) {
         w.chosenFile = ChosenFile{Path("TURN.GIF"), PictureFormat::Gif};
       },
       {kTurnAsk, kTurnName},
       "TURN.GIF"},
      {"options cancelled", [](FakeWindow& w) { w.cancelOptions = true; }, {kTurnAsk}, ""},
      {"save dialog cancelled", [](FakeWindow&) {}, {kTurnAsk, kTurnName}, ""},
      {"a dialog that fails",
       [](FakeWindow& w) { w.dialogsFail = true; },
       {kTurnAsk, "ShowError Crystal: File access denied."},
       ""},
      {"a step that makes no whole turn",
       [](FakeWindow& w) {
         w.chosenTurnOptions = TurnSaveOptions{{}, 7};
       },
       {kTurnAsk, "ShowError Crystal: a step that makes no whole turn."},
       ""},
      {"a write that fails",
       [&](FakeWindow& w) {
         w.chosenFile = ChosenFile{missing, PictureFormat::Gif};
       },
       {kTurnAsk, kTurnName,
        "ShowError Crystal: Не удалось сохранить рисунок в файл «" + missing + "»: такой папки нет (…"},
       ""},
      {"a field the command cannot take",
       [&](FakeWindow& w) {
         w.chosenFile = ChosenFile{Path("field"), PictureFormat::Gif};
         w.fields.scale = "1 m";
       },
       {kTurnAsk, kTurnName, "ShowError Crystal: '1 m' …"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_ = FakeWindow();
    Draw();
    c.answer(window_);
    session_.Perform(form::Action::SaveTurn, window_);
    ExpectCalls(window_.calls, c.calls);
    if (!c.written.empty()) {
      EXPECT_TRUE(FileBytes(folder_.Path() / c.written).starts_with("GIF89a"));
      std::filesystem::remove(folder_.Path() / c.written);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path())) << "a failed save left a file";
  }
  window_ = FakeWindow();
  session_.Perform(form::Action::SaveTurn, window_);
  EXPECT_EQ(window_.calls[0], kTurnAsk) << "a save that failed left the options as they were";
}

TEST_F(SessionFlow, TheTurnsSaveSaysWhenNothingIsDrawnYet) {
  session_.Perform(form::Action::SaveTurn, window_);
  EXPECT_EQ(window_.calls, std::vector<std::string>{NothingDrawn(form::kSaveTurnTitle, form::kSaveVerb)});
}

// Each frame of the saved turn is the drawing a click with its Alpha makes,
// the copies too when the drawing had them; the chosen options hold for the
// next save.
TEST_F(SessionFlow, EachFrameOfTheSavedTurnIsTheDrawingOfAClickWithItsAlpha) {
  window_.fields = {"30", "0.5", "8"};
  session_.Perform(form::Action::AxesAndCrystal, window_);
  session_.Perform(form::Action::TranslatedCopies, window_);
  const std::vector<std::uint32_t> drawing = PixelsOf(session_);
  window_.chosenTurnOptions = TurnSaveOptions{{1, false}, 90};
  window_.chosenFile = ChosenFile{Path("turn.gif"), PictureFormat::Gif};
  session_.Perform(form::Action::SaveTurn, window_);
  EXPECT_EQ(PixelsOf(session_), drawing);
  EXPECT_EQ(window_.fields.alpha, "30");

  const auto decoded = test::DecodeGif(FileBytes(folder_.Path() / "turn.gif"));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->frames.size(), 4U);
  EXPECT_EQ(decoded->delays, std::vector<int>(4, 150));
  for (std::size_t frame = 0; frame < 4; ++frame) {
    Session clicked(
        kArea, CoordinateFile(CRYSTAL_SAMPLE_FILE), [] { return "Crystal"; }, [] { return U'.'; });
    FakeWindow clickedWindow;
    clickedWindow.fields = {std::to_string(30 + 90 * frame), "0.5", "8"};
    clicked.Perform(form::Action::AxesAndCrystal, clickedWindow);
    clicked.Perform(form::Action::TranslatedCopies, clickedWindow);
    EXPECT_TRUE(decoded->frames[frame] == PixelsOf(clicked)) << "frame " << frame;
  }
  window_.chosenTurnOptions.reset();
  window_.calls.clear();
  session_.Perform(form::Action::SaveTurn, window_);
  EXPECT_EQ(window_.calls[0], "AskTurnSaveOptions ×1 opaque 90° (4 кадра) 633×575");
}

// «Вращение»: the clock starts, each tick turns the view two degrees further
// from Alpha at the start as a step of the live turn draws, and a full
// circle on the clock stops before the last step draws at the start's Alpha.
TEST_F(SessionFlow, TheAnimationTurnsAFullCircleAndStopsWhereItBegan) {
  Draw();
  session_.Perform(form::Action::TranslatedCopies, window_);
  window_.calls.clear();
  session_.Perform(form::Action::Animate, window_);
  EXPECT_TRUE(session_.Animating());
  session_.AnimationTick(window_);
  ExpectCalls(window_.calls,
              {"StartTicks 33", "WriteAlpha 32", "ShowDrawing", "ShowTakenView 32°; 1; 10", "ShowDrawing"});
  for (int tick = 2; tick < form::kAnimationFrames; ++tick) session_.AnimationTick(window_);
  EXPECT_EQ(window_.fields.alpha, "28");
  window_.calls.clear();
  session_.AnimationTick(window_);
  ExpectCalls(window_.calls, {"StopTicks", "WriteAlpha 30", "ShowDrawing", "ShowTakenView 30°; 1; 10", "ShowDrawing"});
  EXPECT_FALSE(session_.Animating());
  window_.calls.clear();
  session_.AnimationTick(window_);
  session_.StopAnimation(window_);
  EXPECT_EQ(window_.calls, std::vector<std::string>{}) << "a tick or a key after the end does nothing";
}

// A key or a click stops the clock where the animation is: the drawing and
// Edit1 stay at the last step; an error stops it before its box shows, once.
TEST_F(SessionFlow, AKeyOrAClickOrAnErrorStopsTheAnimationWhereItIs) {
  Draw();
  session_.Perform(form::Action::Animate, window_);
  for (int tick = 0; tick < 10; ++tick) session_.AnimationTick(window_);
  const std::vector<std::uint32_t> drawing = PixelsOf(session_);
  window_.calls.clear();
  session_.StopAnimation(window_);
  session_.AnimationTick(window_);
  EXPECT_EQ(window_.calls, std::vector<std::string>{"StopTicks"});
  EXPECT_EQ(window_.fields.alpha, "50");
  EXPECT_EQ(PixelsOf(session_), drawing);
  EXPECT_FALSE(session_.Animating());

  window_.calls.clear();
  window_.fields.scale = "1 m";
  session_.Perform(form::Action::Animate, window_);
  for (int tick = 0; tick < 3; ++tick) session_.AnimationTick(window_);
  ExpectCalls(window_.calls, {"StartTicks 33", "WriteAlpha 52", "ShowDrawing", "ShowTakenView 50°; 1; 10", "StopTicks",
                              "ShowError Crystal: '1 m' …"});
  EXPECT_FALSE(session_.Animating());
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
    EXPECT_EQ(FormatNamedBy(c.typed), c.typed == c.target.path ? std::optional(c.target.format) : std::nullopt)
        << c.typed;
  }
}

}  // namespace
}  // namespace crystal::session

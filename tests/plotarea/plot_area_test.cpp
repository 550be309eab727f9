// The plot area's surface: when its raster exists, the pen state it keeps,
// and which calls mark it for repainting.
#include "plotarea/plot_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plotarea/call_list.h"
#include "plotarea/rasterizer.h"

namespace crystal {
namespace {

bool AllPixels(const Raster& r, std::uint32_t rgb) {
  return std::all_of(r.Data(), r.Data() + r.Width() * r.Height(), [&](std::uint32_t p) { return p == rgb; });
}

TEST(PlotArea, RasterAppearsWhiteOnTheFirstRequestAndStaysTheSame) {
  PlotArea area(633, 575);
  EXPECT_EQ(area.Picture(), nullptr);
  TCanvas& canvas = area.Canvas();
  ASSERT_NE(area.Picture(), nullptr);
  EXPECT_EQ(area.Picture()->Width(), 633);
  EXPECT_EQ(area.Picture()->Height(), 575);
  EXPECT_TRUE(AllPixels(*area.Picture(), ToRgb32(clWhite)));
  const Raster* picture = area.Picture();
  EXPECT_EQ(&area.Canvas(), &canvas);
  EXPECT_EQ(area.Picture(), picture);
}

TEST(PlotArea, RasterThatCannotBeMadeIsReportedAndTriedAgain) {
#ifdef __SANITIZE_ADDRESS__
  // AddressSanitizer ends the program at an allocation this large instead of
  // letting it fail, so the failure path cannot be reached under it.
  GTEST_SKIP() << "needs allocations that fail, which AddressSanitizer does not allow";
#endif
  PlotArea area(1 << 30, 1 << 30);
  EXPECT_THROW((void)area.Canvas(), OutOfResourcesError);
  EXPECT_EQ(area.Picture(), nullptr);
  try {
    (void)area.Canvas();
    FAIL() << "made a raster of 2^60 pixels";
  } catch (const Error& e) {  // one of the program's errors, as every command catches them
    EXPECT_EQ(e.Message(), "Out of system resources");
    EXPECT_EQ(e.KindName(), "EOutOfResources");
  }
}

TEST(PlotArea, PenStartsOneBlackSolidPixelAndKeepsItsSettings) {
  PlotArea area(40, 30);
  TPen& pen = area.Canvas().Pen();
  EXPECT_EQ(pen.Width(), 1);
  EXPECT_EQ(pen.Color(), clBlack);
  EXPECT_EQ(pen.Style(), TPenStyle::psSolid);
  EXPECT_EQ(area.Canvas().PenPos(), (TPoint{0, 0}));
  pen.SetWidth(2);
  pen.SetColor(clBlue);
  pen.SetWidth(-3);  // ignored
  EXPECT_EQ(area.Canvas().Pen().Width(), 2);
  EXPECT_EQ(area.Canvas().Pen().Color(), clBlue);
}

TEST(PlotArea, PenDrawsWithItsCurrentColourAndWidth) {
  PlotArea area(40, 30);
  TCanvas& canvas = area.Canvas();
  canvas.LineTo(10, 0);  // the initial 1-pixel black pen from (0, 0)
  EXPECT_EQ(area.Picture()->Pixel(9, 0), ToRgb32(clBlack));
  EXPECT_EQ(area.Picture()->Pixel(10, 0), ToRgb32(clWhite));
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetColor(clBlue);
  canvas.MoveTo(5, 10);
  canvas.LineTo(5, 10);
  EXPECT_EQ(area.Picture()->Pixel(4, 9), ToRgb32(clBlue));
  EXPECT_EQ(canvas.PenPos(), (TPoint{5, 10}));
}

TEST(PlotArea, DrawingMarksForRepaintingButMovingAndPenChangesDoNot) {
  PlotArea area(40, 30);
  TCanvas& canvas = area.Canvas();
  EXPECT_TRUE(canvas.TakeChanged());  // the new raster itself
  canvas.MoveTo(3, 4);
  canvas.Pen().SetColor(clRed);
  EXPECT_FALSE(canvas.Changed());
  EXPECT_EQ(canvas.PenPos(), (TPoint{3, 4}));
  canvas.LineTo(7, 8);
  EXPECT_TRUE(canvas.TakeChanged());
  EXPECT_FALSE(canvas.Changed());
  canvas.Ellipse(1, 1, 9, 9);
  EXPECT_TRUE(canvas.TakeChanged());
  canvas.FillRect(TRect{0, 0, 40, 30});
  EXPECT_TRUE(canvas.TakeChanged());
  EXPECT_EQ(canvas.PenPos(), (TPoint{7, 8}));  // Ellipse and FillRect leave it
}

TEST(PlotArea, AskingWhetherTheDrawingChangedMakesNoRaster) {
  PlotArea area(40, 30);
  EXPECT_FALSE(area.TakeChanged());
  EXPECT_EQ(area.Picture(), nullptr);
  area.Canvas().LineTo(7, 8);
  EXPECT_TRUE(area.TakeChanged());
  EXPECT_FALSE(area.TakeChanged());
}

class CallRecorder final : public CallObserver {
 public:
  explicit CallRecorder(std::vector<std::string>& log, std::string name) : log_(&log), name_(std::move(name)) {}
  void OnCall(const DrawCall& call) override {
    calls.push_back(call);
    log_->push_back(name_);
  }
  std::vector<DrawCall> calls;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST(PlotArea, EveryObserverSeesEveryCallWholeInTheOrderAdded) {
  PlotArea area(40, 30);
  std::vector<std::string> order;
  CallRecorder first(order, "first"), second(order, "second");
  area.AddObserver(first);  // before the raster exists
  TCanvas& canvas = area.Canvas();
  canvas.MoveTo(3, 4);
  area.AddObserver(second);  // sees the calls from now on
  canvas.Pen().SetWidth(2);
  canvas.LineTo(7, 8);
  canvas.LineTo(9, 1);
  canvas.Ellipse(1, 2, 9, 8);
  canvas.FillRect(TRect{0, 0, 40, 30});

  using Call = DrawCall;
  const std::vector<Call::Op> drawn = {Call::LineTo{{3, 4}, {7, 8}}, Call::LineTo{{7, 8}, {9, 1}},
                                       Call::Ellipse{{1, 2, 9, 8}}, Call::FillRect{{0, 0, 40, 30}}};
  ASSERT_EQ(first.calls.size(), 1 + drawn.size());
  EXPECT_EQ(first.calls[0].op, Call::Op(Call::MoveTo{{3, 4}}));
  ASSERT_EQ(second.calls.size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(first.calls[1 + i].op, drawn[i]) << i;
    EXPECT_EQ(second.calls[i].op, drawn[i]) << i;
    EXPECT_EQ(second.calls[i].pen.Width(), 2) << i;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"first", "first", "second", "first", "second", "first", "second", "first",
                                             "second"}));
}

TEST(PlotArea, FiguresWhollyOutsideChangeNoPixel) {
  PlotArea area(40, 30);
  TCanvas& canvas = area.Canvas();
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetColor(clRed);
  canvas.MoveTo(-50, -50);
  canvas.LineTo(-10, 100);
  canvas.Ellipse(50, 0, 90, 30);
  canvas.Ellipse(0, 40, 40, 80);
  EXPECT_TRUE(AllPixels(*area.Picture(), ToRgb32(clWhite)));
}

// A saved picture's transparent background is the pixels no figure covers:
// a figure covers exactly the pixels it paints, an ellipse's white interior
// with its ring, and a clearing fill uncovers the pixels it paints, no other.
TEST(PlotArea, FiguresCoverThePixelsTheyPaintAndAClearingUncoversThem) {
  constexpr std::int32_t kWidth = 40, kHeight = 30;
  constexpr std::uint32_t kUnpainted = 0xFF123456;
  Raster r(kWidth, kHeight);
  raster::FillRect(r, TRect{0, 0, kWidth, kHeight}, kUnpainted);
  const std::vector<CallObserver*> noObservers;
  TCanvas canvas(r, noObservers);
  canvas.MoveTo(3, 28);
  canvas.LineTo(30, 1);
  canvas.Ellipse(33, 2, 35, 12);  // two pixels across: drawn as a rectangle
  canvas.Pen().SetWidth(2);
  canvas.MoveTo(-5, 3);
  canvas.LineTo(45, 20);
  canvas.Ellipse(5, 5, 25, 20);
  canvas.Ellipse(20, 18, 60, 40);  // cut by two edges

  std::vector<Cover> before;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      EXPECT_EQ(r.CoverOf(x, y) == Cover::Figure, r.Pixel(x, y) != kUnpainted) << x << ", " << y;
      before.push_back(r.CoverOf(x, y));
    }
  }
  EXPECT_EQ(r.Pixel(15, 12), ToRgb32(clWhite));  // inside the first ring
  EXPECT_EQ(r.CoverOf(15, 12), Cover::Figure);

  const TRect cleared{10, 8, 30, 25};
  canvas.FillRect(cleared);
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const bool inside = x >= cleared.Left && x < cleared.Right && y >= cleared.Top && y < cleared.Bottom;
      EXPECT_EQ(r.CoverOf(x, y), inside ? Cover::Background : before[std::size_t(y * kWidth + x)]) << x << ", " << y;
    }
  }
}

// Rows that a figure or a clearing paints across the raster's whole width lie
// end to end and are painted as one run: its cover marks end where it does.
TEST(PlotArea, RunsOverWholeRowsCoverJustTheirRows) {
  PlotArea area(40, 30);
  TCanvas& canvas = area.Canvas();
  const Raster& r = *area.Picture();
  const auto expectFiguresOn = [&r](const auto& figureRow) {
    for (std::int32_t y = 0; y < r.Height(); ++y) {
      for (std::int32_t x = 0; x < r.Width(); ++x) {
        EXPECT_EQ(r.CoverOf(x, y) == Cover::Figure, figureRow(y)) << x << ", " << y;
      }
    }
  };
  canvas.Ellipse(-300, 12, 340, 400);  // its ring crosses the top rows, its interior fills the rows below
  expectFiguresOn([](std::int32_t y) { return y >= 12; });
  canvas.FillRect(TRect{-5, 20, 45, 27});
  expectFiguresOn([](std::int32_t y) { return y >= 12 && (y < 20 || y >= 27); });
}

// The brush's colour decides what colour an ellipse's interior takes, never
// which pixels it covers: drawn with a coloured brush, every box paints the
// pixels it paints with the white one, the white ones in the brush's colour.
TEST(PlotArea, BrushColourChangesNoPixelsCoverage) {
  constexpr std::int32_t kWidth = 40, kHeight = 30;
  constexpr std::uint32_t kUnpainted = 0xFF123456;
  constexpr TColor kGreen = 0x00C000;
  const TRect boxes[] = {{5, 5, 25, 20}, {3, 4, 4, 20},   {3, 4, 5, 20},    {2, 2, 9, 4},   {30, 3, 36, 10},
                         {9, 9, 3, 2},   {-7, -5, 12, 9}, {20, 18, 60, 40}, {10, 3, 11, 4}, {0, 0, 40, 30}};
  for (const std::int32_t width : {1, 2}) {
    for (const TRect& box : boxes) {
      const auto draw = [&](TColor brush) {
        Raster r(kWidth, kHeight);
        raster::FillRect(r, TRect{0, 0, kWidth, kHeight}, kUnpainted);
        TPen pen;
        pen.SetWidth(width);
        pen.SetColor(clRed);
        raster::Ellipse(r, box, pen, ToRgb32(brush));
        return r;
      };
      const Raster white = draw(clWhite), green = draw(kGreen);
      for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
          const std::uint32_t expected = white.Pixel(x, y) == ToRgb32(clWhite) ? ToRgb32(kGreen) : white.Pixel(x, y);
          ASSERT_EQ(green.Pixel(x, y), expected) << "pen " << width << " box " << box.Left << ' ' << box.Top << ' '
                                                 << box.Right << ' ' << box.Bottom << " at " << x << ", " << y;
          ASSERT_EQ(green.CoverOf(x, y), white.CoverOf(x, y));
        }
      }
    }
  }
}

// The font's pixels for a symbol of the legend, in the pen's colour; the
// pixels between the glyphs keep what they held, and the glyphs are figure.
TEST(PlotArea, TextOutPaintsTheGlyphsInThePenColour) {
  constexpr std::int32_t kWidth = 16, kHeight = 12;
  const char* const expected[kHeight] = {
      "................", "..#...#.........", "..#...#.........", "..##..#..###....",
      "..#.#.#.....#...", "..#..##..####...", "..#...#.#...#...", "..#...#..####...",
      "................", "................", "................", "................",
  };
  PlotArea area(kWidth, kHeight);
  TCanvas& canvas = area.Canvas();
  canvas.Pen().SetColor(clBlue);
  canvas.TextOut(2, 1, "Na");
  const Raster& r = *area.Picture();
  for (std::int32_t y = 0; y < kHeight; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const bool lit = r.Pixel(x, y) == ToRgb32(clBlue);
      EXPECT_TRUE(lit || r.Pixel(x, y) == ToRgb32(clWhite));
      EXPECT_EQ(r.CoverOf(x, y) == Cover::Figure, lit);
      row += lit ? '#' : '.';
    }
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
  EXPECT_TRUE(area.TakeChanged());
}

// Descenders reach two rows below the baseline; a byte without a glyph is
// drawn as '?'; a text cut by the raster's edges, or far outside it, draws
// its visible part only.
TEST(PlotArea, TextOutDescendersUnknownBytesAndClipping) {
  const auto draw = [](std::int32_t x, std::int32_t y, std::string_view text) {
    PlotArea area(12, 12);
    area.Canvas().TextOut(x, y, text);
    return std::vector<std::uint32_t>(area.Picture()->Data(), area.Picture()->Data() + 12 * 12);
  };
  const std::vector<std::uint32_t> g = draw(0, 0, "g");
  EXPECT_NE(g[8 * 12 + 1], ToRgb32(clWhite));  // the descender's bottom row
  EXPECT_EQ(draw(0, 0, "\xC3\xA9"), draw(0, 0, "??"));
  EXPECT_EQ(draw(0, 0, "<&>\t"), draw(0, 0, "????"));

  const std::vector<std::uint32_t> whole = draw(3, 2, "H");
  const std::vector<std::uint32_t> cut = draw(-3, -2, "H");
  for (std::int32_t y = 0; y < 12; ++y) {
    for (std::int32_t x = 0; x < 12; ++x) {
      const std::size_t shifted = std::size_t(y + 4) * 12 + std::size_t(x + 6);
      const std::uint32_t expected = x + 6 < 12 && y + 4 < 12 ? whole[shifted] : ToRgb32(clWhite);
      EXPECT_EQ(cut[std::size_t(y) * 12 + std::size_t(x)], expected) << x << ", " << y;
    }
  }
  const std::vector<std::uint32_t> blank(12 * 12, ToRgb32(clWhite));
  constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(draw(kFar - 3, 0, "Na"), blank);
  EXPECT_EQ(draw(-kFar, -kFar, "Na"), blank);
  EXPECT_EQ(draw(kFar, kFar, std::string(1000, 'W')), blank);
}

// A brush line comes only before an ellipse whose brush differs from the one
// written last, so a drawing with the white brush writes none; a text line
// writes its text as drawn.
TEST(CallList, BrushAndTextLines) {
  PlotArea area(40, 30);
  std::ostringstream list;
  CallListWriter writer(list);
  area.AddObserver(writer);
  TCanvas& canvas = area.Canvas();
  canvas.Ellipse(1, 2, 9, 8);
  canvas.Brush().SetColor(0x00C000);
  canvas.FillRect(TRect{0, 0, 40, 30});
  canvas.Ellipse(1, 2, 9, 8);
  canvas.Ellipse(3, 2, 9, 8);
  canvas.TextOut(4, 5, "Na\x01");
  canvas.Brush().SetColor(clWhite);
  canvas.Ellipse(1, 2, 9, 8);
  EXPECT_EQ(list.str(),
            "ellipse 1 2 9 8\n"
            "fill 0 0 40 30\n"
            "brush 0x00C000\n"
            "ellipse 1 2 9 8\n"
            "ellipse 3 2 9 8\n"
            "text 4 5 Na?\n"
            "brush 0xFFFFFF\n"
            "ellipse 1 2 9 8\n");
}

}  // namespace
}  // namespace crystal

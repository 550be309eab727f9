// The plot area's surface: when its raster exists, the pen state it keeps,
// and which calls mark it for repainting.
#include "plot_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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
  EXPECT_THROW((void)area.Canvas(), OutOfResourcesError);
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

}  // namespace
}  // namespace crystal

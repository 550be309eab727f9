// The SVG copy of the plot area against its raster: a rectangle the SVG
// shows covers exactly the pixels FillRect paints, whichever way its edges
// are given.
#include "plotarea/svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "plotarea/plot_area.h"
#include "plotarea/rasterizer.h"

namespace crystal {

// Found by argument lookup, so it must live beside TRect, outside the
// unnamed namespace.
void PrintTo(const TRect& r, std::ostream* out) {
  *out << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}

namespace {

constexpr std::int32_t kWidth = 20, kHeight = 10;
constexpr std::uint32_t kPainted = 0xFF000000;

// The box around the pixels a fill with `rect` paints on the area; empty when
// it paints none.
std::optional<TRect> PaintedBox(const TRect& rect) {
  Raster r(kWidth, kHeight);
  raster::FillRect(r, rect, kPainted);
  TRect box{kWidth, kHeight, 0, 0};
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      if (r.Pixel(x, y) != kPainted) continue;
      box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    }
  }
  if (box.Right <= box.Left) return std::nullopt;
  return box;
}

// The part within the area of the SVG's last rectangle after the white
// ground, which comes first; empty when there is none.
std::optional<TRect> LastFilledBox(const std::string& svg) {
  const std::string ground = "<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" fill=\"#FFFFFF\"/>\n";
  const std::size_t afterGround = svg.find(ground) + ground.size();
  const std::size_t last = svg.rfind("<rect x=");
  if (last == std::string::npos || last < afterGround) return std::nullopt;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  if (std::sscanf(svg.c_str() + last, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"", &x, &y, &width, &height) !=
      4) {
    return std::nullopt;
  }
  return TRect{std::max(x, 0), std::max(y, 0), std::min(x + width, kWidth), std::min(y + height, kHeight)};
}

TEST(FigureLog, RectangleCoversThePixelsTheFillPaints) {
  const TRect cases[] = {
      {2, 3, 7, 8},   {7, 3, 2, 8}, {2, 8, 7, 3}, {7, 8, 2, 3},  // ordered, and inverted either way or both
      {0, 0, 15, -3},                                            // a client area of negative height
      {4, 4, 4, 9},   {4, 4, 9, 4},                              // no width; no height
  };
  for (const TRect& rect : cases) {
    PlotArea area(kWidth, kHeight);
    FigureLog figures(kWidth, kHeight);
    area.AddObserver(figures);
    area.Canvas().FillRect(rect);
    EXPECT_EQ(LastFilledBox(figures.ToSvg()), PaintedBox(rect))
        << "fill " << rect.Left << ' ' << rect.Top << ' ' << rect.Right << ' ' << rect.Bottom;
  }
}

TEST(FigureLog, InvertedFillOverTheWholeAreaClearsTheCopy) {
  PlotArea area(kWidth, kHeight);
  FigureLog figures(kWidth, kHeight);
  area.AddObserver(figures);
  TCanvas& canvas = area.Canvas();
  canvas.Ellipse(2, 2, 8, 8);
  canvas.FillRect(TRect{kWidth - 1, kHeight - 1, -1, -1});  // paints every pixel
  EXPECT_EQ(figures.ToSvg().find("<ellipse"), std::string::npos);
  canvas.FillRect(TRect{kWidth, kHeight, 0, 0});  // leaves column 0 and row 0
  canvas.Ellipse(2, 2, 8, 8);
  canvas.FillRect(TRect{kWidth, kHeight, 0, 0});
  EXPECT_NE(figures.ToSvg().find("<ellipse"), std::string::npos);
}

// The same drawing, larger: the size grows by the zoom, the view box and the
// figures stay as they are.
TEST(FigureLog, ZoomScalesTheSizeAndKeepsTheDrawing) {
  PlotArea area(kWidth, kHeight);
  FigureLog figures(kWidth, kHeight);
  area.AddObserver(figures);
  area.Canvas().Ellipse(2, 2, 8, 8);
  const std::string one = figures.ToSvg(), three = figures.ToSvg(3);
  EXPECT_NE(three.find("width=\"60\" height=\"30\" viewBox=\"0 0 20 10\""), std::string::npos) << three;
  EXPECT_EQ(three.substr(three.find("viewBox")), one.substr(one.find("viewBox")));
}

// On a clear ground no white shows but the figures' own: neither the area's
// ground nor a clearing's rectangle; a clearing after figures masks the
// figures before it, the innermost group for the first clearing.
TEST(FigureLog, ClearGroundLeavesOutTheWhiteAndMasksWhatAClearingHides) {
  PlotArea area(kWidth, kHeight);
  FigureLog figures(kWidth, kHeight);
  area.AddObserver(figures);
  TCanvas& canvas = area.Canvas();
  canvas.FillRect(TRect{0, 0, kWidth, kHeight});
  canvas.Ellipse(2, 2, 8, 8);
  EXPECT_EQ(figures.ToSvg(1, SvgGround::Clear).find("<rect x="), std::string::npos);
  EXPECT_EQ(figures.ToSvg(1, SvgGround::Clear).find("mask"), std::string::npos);

  canvas.FillRect(TRect{0, 0, 5, 5});
  canvas.MoveTo(0, 9);
  canvas.LineTo(19, 9);
  canvas.FillRect(TRect{10, 0, 20, 10});
  canvas.FillRect(TRect{3, 3, 3, 9});  // paints nothing: masks nothing
  canvas.Ellipse(12, 2, 18, 8);
  const std::string svg = figures.ToSvg(1, SvgGround::Clear);
  const std::string expectedBody =
      "<mask id=\"clearing0\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"20\" height=\"10\">\n"
      "<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" fill=\"#FFFFFF\"/>\n"
      "<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" fill=\"#000000\"/>\n"
      "</mask>\n"
      "<mask id=\"clearing1\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"20\" height=\"10\">\n"
      "<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" fill=\"#FFFFFF\"/>\n"
      "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#000000\"/>\n"
      "</mask>\n"
      "<g mask=\"url(#clearing1)\">\n"
      "<g mask=\"url(#clearing0)\">\n"
      "<ellipse cx=\"4.5\" cy=\"4.5\" rx=\"2.5\" ry=\"2.5\" fill=\"#FFFFFF\" stroke=\"#000000\" stroke-width=\"1\"/>\n"
      "</g>\n"
      "<line x1=\"0\" y1=\"9\" x2=\"19\" y2=\"9\" stroke=\"#000000\" stroke-width=\"1\" stroke-linecap=\"round\"/>\n"
      "</g>\n"
      "<ellipse cx=\"14.5\" cy=\"4.5\" rx=\"2.5\" ry=\"2.5\" fill=\"#FFFFFF\" stroke=\"#000000\" stroke-width=\"1\"/>\n"
      "</g>\n</svg>\n";
  EXPECT_TRUE(svg.ends_with(expectedBody)) << svg;
}

// An ellipse is filled with its brush's colour; a text is a text element
// standing on the glyphs' baseline, its bytes without a glyph as '?'.
TEST(FigureLog, BrushColourAndText) {
  PlotArea area(kWidth, kHeight);
  FigureLog figures(kWidth, kHeight);
  area.AddObserver(figures);
  TCanvas& canvas = area.Canvas();
  canvas.Brush().SetColor(0x30FF1F);  // chlorine, #1FFF30
  canvas.Pen().SetColor(clBlue);
  canvas.Ellipse(2, 2, 8, 8);
  canvas.Pen().SetColor(clBlack);
  canvas.TextOut(9, 1, "Cl<");
  const std::string svg = figures.ToSvg();
  EXPECT_NE(svg.find("<ellipse cx=\"4.5\" cy=\"4.5\" rx=\"2.5\" ry=\"2.5\" fill=\"#1FFF30\" stroke=\"#0000FF\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"9\" y=\"8\" font-family=\"monospace\" font-size=\"10\" fill=\"#000000\">Cl?</text>\n"),
            std::string::npos)
      << svg;
}

}  // namespace
}  // namespace crystal

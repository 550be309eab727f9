// One row per rule of rasterizer.h: a small figure and the pixels it paints,
// drawn as text, as GDI painted them for the same calls (rendered on an 8 x 6
// raster with a green ground). '#' is the pen, 'o' the white brush, '.' the
// ground untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "plotarea/rasterizer.h"

namespace crystal::raster {
namespace {

constexpr std::int32_t kRasterWidth = 8, kRasterHeight = 6;
// Differs from both the red pen and the white brush, so a pixel painted white can be told from one
// never painted.
constexpr std::uint32_t kRasterGround = 0xFF00FF00;

TPen RedPen(std::int32_t width) {
  TPen pen;
  pen.SetWidth(width);
  pen.SetColor(clRed);
  return pen;
}

// The raster as rows of text, separated by spaces.
std::string Mask(const Raster& r) {
  std::string text;
  for (std::int32_t y = 0; y < r.Height(); ++y) {
    if (y > 0) text += ' ';
    for (std::int32_t x = 0; x < r.Width(); ++x) {
      const std::uint32_t p = r.Pixel(x, y);
      // No expected mask contains '?', so a pixel of any other colour fails its row.
      text += p == kRasterGround ? '.' : p == ToRgb32(clWhite) ? 'o' : p == ToRgb32(clRed) ? '#' : '?';
    }
  }
  return text;
}

struct RuleCase {
  const char* rule;
  std::function<void(Raster&)> draw;
  const char* painted;
};

TEST(PixelRules, EachRuleAsGdiPaintsIt) {
  const std::uint32_t brush = ToRgb32(clWhite);
  const RuleCase cases[] = {
      {"FillRect with inverted edges paints columns Right+1..Left, rows Bottom+1..Top",
       [&](Raster& r) {
         // Left 5, Top 4, Right 2, Bottom 1 paints columns 3..5 and rows 2..4.
         FillRect(r, TRect{5, 4, 2, 1}, brush);
       },
       "........ ........ ...ooo.. ...ooo.. ...ooo.. ........"},
      {"a 1 x 1 box with the 1-pixel pen paints nothing",
       [&](Raster& r) {
         Ellipse(r, TRect{3, 2, 4, 3}, RedPen(1), brush);
       },
       "........ ........ ........ ........ ........ ........"},
      {"a 1 x 1 box with the 2-pixel pen is its rectangle grown up and left",
       [&](Raster& r) {
         // The box is the pixel (3,2); growing it by one gives columns 2..3 and rows 1..2.
         Ellipse(r, TRect{3, 2, 4, 3}, RedPen(2), brush);
       },
       "........ ..##.... ..##.... ........ ........ ........"},
      {"a tie goes to the row nearer the start when the minor axis runs forward",
       [&](Raster& r) {
         // At x = 2 the line is at y = 1.5 and takes row 1; at x = 4 it is at 2.5 and takes row 2.
         // The end point (5,3) stays unpainted.
         Line(r, TPoint{1, 1}, TPoint{5, 3}, RedPen(1));
       },
       "........ .##..... ...##... ........ ........ ........"},
      {"a tie goes to the row nearer the end when the minor axis runs backward",
       [&](Raster& r) {
         // Here x = 2 lies at y = 2.5 and takes row 2, and x = 4 lies at 1.5 and takes row 1. Both
         // directions thus settle a tie on the upper row.
         Line(r, TPoint{1, 3}, TPoint{5, 1}, RedPen(1));
       },
       "........ ....#... ..##.... .#...... ........ ........"},
      {"the 2-pixel pen's cap is the 2 x 2 block up and left of the point",
       [&](Raster& r) {
         // A line of no length still paints with this pen: columns 2..3, rows 2..3.
         Line(r, TPoint{3, 3}, TPoint{3, 3}, RedPen(2));
       },
       "........ ........ ..##.... ..##.... ........ ........"},
      {"a 3 x 3 ellipse with the 1-pixel pen: the path, the brush inside",
       [&](Raster& r) {
         // Right and Bottom are exclusive, so the outline stays within columns 2..4 and rows 1..3,
         // leaving (3,2) to the brush.
         Ellipse(r, TRect{2, 1, 5, 4}, RedPen(1), brush);
       },
       "........ ...#.... ..#o#... ...#.... ........ ........"},
      {"a 3 x 3 ellipse with the 2-pixel pen: the path stroked, one column and row further up and left",
       [&](Raster& r) {
         // The stroke reaches column 1 and row 0, just outside the box, and covers the whole
         // interior, so no 'o' is left.
         Ellipse(r, TRect{2, 1, 5, 4}, RedPen(2), brush);
       },
       "..##.... .####... .####... .####... ........ ........"},
  };
  for (const RuleCase& c : cases) {
    // A fresh raster for each case keeps one figure from showing in the next one's mask.
    Raster r(kRasterWidth, kRasterHeight);
    std::fill(r.Data(), r.Data() + kRasterWidth * kRasterHeight, kRasterGround);
    c.draw(r);
    EXPECT_EQ(Mask(r), c.painted) << c.rule;
  }
}

}  // namespace
}  // namespace crystal::raster

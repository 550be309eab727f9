// The pixel rules of the plot area's figures, Windows GDI's to the pixel
// (FillRect, MoveToEx/LineTo and Ellipse with a solid pen in copy mode and a
// solid brush, on a raster whose pixel (x, y) covers the unit square right of
// and below the point (x, y)).
//
// Every function takes any 32-bit coordinates: it cuts the figure to the
// raster first and does its geometry in 64-bit and 128-bit integers, so the
// cost depends on the visible part only and nothing can overflow. Pixels
// outside the raster are never touched; a figure wholly outside changes
// nothing.
//
// What settles each rule. The rasters GDI drew for the tests' fixtures
// (tests/plotarea/fixtures) confirm, pixel for pixel: FillRect with every
// order of its edges; lines of both pens at every slope within 9 pixels and
// long ones, with end points out to 10^6; ellipses of both pens in every box
// up to 24 x 24 from both corners, boxes 1 or 2 pixels across up to 40 long,
// boxes up to 120, tall boxes (height at least 2 (width - 1)^2) out to 8 x 98,
// boxes 10^6 across seen far from their middle rows, and figures cut by every
// edge of the raster. Beyond about 10^6 GDI refuses or misdraws figures; there
// the rules below rest on the slow reference raster (reference_raster.h) and
// the tests of huge figures, as do pens wider than 2 pixels, which this
// program never selects.
#pragma once

#include <cstdint>
#include <string_view>

#include "plotarea/raster.h"

namespace crystal::raster {

// GDI's reading of a pair of edges: a..b-1 when a <= b, and b+1..a when the
// pair is inverted, as both FillRect and a 1-pixel pen's straight line have it.
struct HalfOpen {
  std::int64_t from, to;  // from..to-1
};
[[nodiscard]] constexpr HalfOpen OrderedRange(std::int64_t a, std::int64_t b) noexcept {
  return a <= b ? HalfOpen{a, b} : HalfOpen{b + 1, a + 1};
}

// Columns Left..Right-1 and rows Top..Bottom-1 with `rgb`, as background:
// the plot area clears with it. An inverted pair
// of edges is ordered and both move by one: Left > Right paints columns
// Right+1..Left, Top > Bottom rows Bottom+1..Top. Equal edges paint nothing.
void FillRect(Raster& r, const TRect& rect, std::uint32_t rgb);

// A solid line with `pen` from `from` to `to`.
//
// Width 0 or 1: the 1-pixel Bresenham line from `from` up to, not including,
// `to` (nothing when they are equal). One pixel per column of an x-major line
// (per row otherwise, and on exact diagonals); a tie between two rows (or
// columns) goes to the one nearer the start when the minor axis runs towards
// positive coordinates, to the one nearer the end otherwise.
//
// Width 2 (and, as the plot area never uses them, any greater width): round
// caps, each the 2 x 2 block up and left of its end point, joined by the
// stroke: rows y-1 and y of a horizontal line, columns x-1 and x of a vertical
// one, and for a slanted line the parallelogram around the segment whose half
// widths are rounded to whole pixels (2 to 4 pixels across), filled with the
// polygon rule that keeps a row's left crossing and drops its right one.
void Line(Raster& r, TPoint from, TPoint to, const TPen& pen);

// The ellipse inscribed in the box with the corners (Left, Top) and
// (Right, Bottom), all of it figure: interior with `brushRgb`, then the outline with `pen` (of
// width 0 or 1: 1 pixel; 2 or more: 2 pixels, as for Line).
//
// The corners are ordered first (swapped when inverted, without the move by
// one of FillRect). A box of width or height 0 paints nothing. A box of width
// or height 1 or 2 is drawn as GDI draws it, as a rectangle: columns
// Left..Right-1 and rows Top..Bottom-1 with the 1-pixel pen, grown by one
// column to the left and one row up with the 2-pixel pen; its interior is
// always covered by the outline.
//
// Any other box: the outline path runs through pixels of columns Left..Right-1
// and rows Top..Bottom-1 along the ellipse, one 8-connected pixel path, the
// same in all four quarters mirrored. The 1-pixel pen paints the path; the
// 2-pixel pen strokes it like a line, which reaches one column left of Left
// and one row above Top. The interior is every pixel between the path's
// outermost pixels on each row, painted before the outline.
void Ellipse(Raster& r, const TRect& box, const TPen& pen, std::uint32_t brushRgb);

// `text` in the plot area's font (bitmap_font.h), each byte one glyph, the
// first glyph's top-left pixel at `at` and each next one 6 columns further
// right: the glyphs' pixels with `rgb`, all of them figure; the pixels
// between them keep what they hold. Not a GDI call: the program's own.
void Text(Raster& r, TPoint at, std::string_view text, std::uint32_t rgb);

}  // namespace crystal::raster

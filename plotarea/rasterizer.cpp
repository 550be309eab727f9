/*
 * Turns figures given in 32-bit coordinates into runs of pixels. Each function binds a SpanPainter
 * to the raster with one colour and cover, then feeds it 64-bit coordinates; the painter clips,
 * writes and marks the cover. Lines and ellipses go through the detail routines, rectangles and
 * glyph rows straight to the painter.
 */
#include "plotarea/rasterizer.h"

#include <algorithm>

#include "plotarea/bitmap_font.h"
#include "plotarea/ellipse_raster.h"
#include "plotarea/line_raster.h"
#include "plotarea/span_painter.h"

namespace crystal::raster {

namespace {

bool IsWide(const TPen& pen) { return pen.Width() >= 2; }

detail::Point64 ToPoint64(TPoint p) { return detail::Point64{p.X, p.Y}; }

// One row of a glyph whose leftmost column is `left`: each run of lit
// columns as one span.
void GlyphRow(const detail::SpanPainter& painter, std::int64_t y, std::int64_t left, unsigned bits) {
  const auto lit = [bits](int column) { return (bits >> (font::kGlyphWidth - 1 - column) & 1u) != 0; };
  for (int column = 0; column < font::kGlyphWidth; ++column) {
    if (!lit(column)) continue;
    const int runStart = column;
    while (column + 1 < font::kGlyphWidth && lit(column + 1)) ++column;
    // `column` now stands on the run's last lit column, hence the + 1 for the exclusive end:
    // columns 1 and 2 lit give left + 1 to left + 3.
    painter.Row(y, left + runStart, left + column + 1);
  }
}

}  // namespace

void FillRect(Raster& r, const TRect& rect, std::uint32_t rgb) {
  const HalfOpen columns = OrderedRange(rect.Left, rect.Right);
  const HalfOpen rows = OrderedRange(rect.Top, rect.Bottom);
  // The cover is named because the painter's default, Figure, would stop cleared pixels counting
  // as background.
  detail::SpanPainter(r, rgb, Cover::Background).Block(columns.from, rows.from, columns.to, rows.to);
}

void Line(Raster& r, TPoint from, TPoint to, const TPen& pen) {
  const detail::SpanPainter painter(r, ToRgb32(pen.Color()));
  if (IsWide(pen)) {
    detail::WideLine(painter, ToPoint64(from), ToPoint64(to));
  } else {
    detail::ThinLine(painter, ToPoint64(from), ToPoint64(to));
  }
}

void Ellipse(Raster& r, const TRect& box, const TPen& pen, std::uint32_t brushRgb) {
  // Plain swapping, unlike OrderedRange: edges 5 and 2 become 2 and 5 here, but 3 and 6 in
  // FillRect.
  const detail::Box ordered{std::min(box.Left, box.Right), std::min(box.Top, box.Bottom), std::max(box.Left, box.Right),
                            std::max(box.Top, box.Bottom)};
  detail::Ellipse(detail::SpanPainter(r, ToRgb32(pen.Color())), detail::SpanPainter(r, brushRgb), ordered, IsWide(pen));
}

void Text(Raster& r, TPoint at, std::string_view text, std::uint32_t rgb) {
  const detail::SpanPainter painter(r, rgb);
  // Held in 64 bits so that text starting near the largest 32-bit column can advance past it
  // without overflow.
  std::int64_t left = at.X;
  for (const char c : text) {
    const font::GlyphRows& glyph = font::GlyphOf(c);
    for (std::size_t row = 0; row < glyph.size(); ++row) {
      GlyphRow(painter, std::int64_t{at.Y} + static_cast<std::int64_t>(row), left, glyph[row]);
    }
    left += font::kAdvance;
  }
}

}  // namespace crystal::raster

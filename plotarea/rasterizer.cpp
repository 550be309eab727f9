#include "plotarea/rasterizer.h"

#include <algorithm>

#include "plotarea/ellipse_raster.h"
#include "plotarea/line_raster.h"
#include "plotarea/span_painter.h"

namespace crystal::raster {

namespace {

bool IsWide(const TPen& pen) { return pen.Width() >= 2; }

detail::Point64 ToPoint64(TPoint p) { return detail::Point64{p.X, p.Y}; }

}  // namespace

void FillRect(Raster& r, const TRect& rect, std::uint32_t rgb) {
  const HalfOpen columns = OrderedRange(rect.Left, rect.Right);
  const HalfOpen rows = OrderedRange(rect.Top, rect.Bottom);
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
  const detail::Box ordered{std::min(box.Left, box.Right), std::min(box.Top, box.Bottom), std::max(box.Left, box.Right),
                            std::max(box.Top, box.Bottom)};
  detail::Ellipse(detail::SpanPainter(r, ToRgb32(pen.Color())), detail::SpanPainter(r, brushRgb), ordered, IsWide(pen));
}

}  // namespace crystal::raster

#include "plotarea/svg.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <variant>

#include "plotarea/bitmap_font.h"
#include "plotarea/rasterizer.h"

namespace crystal {
namespace {

std::string SvgColor(TColor c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(ToRgb32(c) & 0xFFFFFFu));
  return text;
}

// Numbers in half pixels at most, written without a locale.
std::string Num(double v) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << v;
  return s.str();
}

bool PaintsNothing(const TRect& rect) {
  const raster::HalfOpen columns = raster::OrderedRange(rect.Left, rect.Right);
  const raster::HalfOpen rows = raster::OrderedRange(rect.Top, rect.Bottom);
  return columns.to <= columns.from || rows.to <= rows.from;
}

// The pixels FillRect paints, inverted edges read as the raster reads them.
void WriteRect(std::ostream& out, const TRect& rect, std::string_view fill = "#FFFFFF") {
  if (PaintsNothing(rect)) return;
  const raster::HalfOpen columns = raster::OrderedRange(rect.Left, rect.Right);
  const raster::HalfOpen rows = raster::OrderedRange(rect.Top, rect.Bottom);
  out << "<rect x=\"" << columns.from << "\" y=\"" << rows.from << "\" width=\"" << columns.to - columns.from
      << "\" height=\"" << rows.to - rows.from << "\" fill=\"" << fill << "\"/>\n";
}

// The clearings that come after a figure and paint pixels: on a clear
// ground, each hides what was drawn before it.
std::vector<const TRect*> Erasers(const std::vector<DrawCall>& calls) {
  std::vector<const TRect*> erasers;
  bool drawn = false;
  for (const DrawCall& call : calls) {
    if (const auto* fill = std::get_if<DrawCall::FillRect>(&call.op)) {
      if (drawn && !PaintsNothing(fill->rect)) erasers.push_back(&fill->rect);
    } else {
      drawn = drawn || !std::holds_alternative<DrawCall::MoveTo>(call.op);
    }
  }
  return erasers;
}

// The pen's stroke runs along pixel corners: a point (x, y) paints the
// pixels up and left of it, so the stroke's centre is the corner itself.
void WriteEllipse(std::ostream& out, const TRect& b, const TPen& pen, const TBrush& brush) {
  const std::int64_t l = std::min(b.Left, b.Right), r = std::max(b.Left, b.Right);
  const std::int64_t t = std::min(b.Top, b.Bottom), btm = std::max(b.Top, b.Bottom);
  if (r == l || btm == t) return;
  const double cx = static_cast<double>(l + r - 1) / 2, cy = static_cast<double>(t + btm - 1) / 2;
  const double rx = static_cast<double>(r - 1 - l) / 2, ry = static_cast<double>(btm - 1 - t) / 2;
  out << "<ellipse cx=\"" << Num(cx) << "\" cy=\"" << Num(cy) << "\" rx=\"" << Num(rx) << "\" ry=\"" << Num(ry)
      << "\" fill=\"" << SvgColor(brush.Color()) << "\" stroke=\"" << SvgColor(pen.Color()) << "\" stroke-width=\""
      << pen.Width() << "\"/>\n";
}

void WriteLine(std::ostream& out, const DrawCall::LineTo& line, const TPen& pen) {
  out << "<line x1=\"" << line.from.X << "\" y1=\"" << line.from.Y << "\" x2=\"" << line.to.X << "\" y2=\"" << line.to.Y
      << "\" stroke=\"" << SvgColor(pen.Color()) << "\" stroke-width=\"" << pen.Width()
      << "\" stroke-linecap=\"round\"/>\n";
}

// The raster's glyphs stand on the baseline below their capitals' seventh
// row; a monospaced face of about the same size takes their place.
void WriteText(std::ostream& out, const DrawCall::TextOut& text, const TPen& pen) {
  out << "<text x=\"" << text.at.X << "\" y=\"" << std::int64_t{text.at.Y} + font::kBaseline
      << "\" font-family=\"monospace\" font-size=\"10\" fill=\"" << SvgColor(pen.Color()) << "\">";
  // The font has no glyph for XML's own signs: bytes without one are the
  // '?' the raster draws for them.
  for (const char byte : text.text) out << (font::HasGlyph(byte) ? byte : '?');
  out << "</text>\n";
}

void WriteCall(std::ostream& out, const DrawCall& call) {
  if (const auto* fill = std::get_if<DrawCall::FillRect>(&call.op)) WriteRect(out, fill->rect);
  if (const auto* line = std::get_if<DrawCall::LineTo>(&call.op)) WriteLine(out, *line, call.pen);
  if (const auto* ellipse = std::get_if<DrawCall::Ellipse>(&call.op)) {
    WriteEllipse(out, ellipse->box, call.pen, call.brush);
  }
  if (const auto* text = std::get_if<DrawCall::TextOut>(&call.op)) WriteText(out, *text, call.pen);
}

}  // namespace

bool FigureLog::CoversArea(const TRect& r) const noexcept {
  const raster::HalfOpen columns = raster::OrderedRange(r.Left, r.Right);
  const raster::HalfOpen rows = raster::OrderedRange(r.Top, r.Bottom);
  return columns.from <= 0 && rows.from <= 0 && columns.to >= width_ && rows.to >= height_;
}

void FigureLog::OnCall(const DrawCall& call) {
  if (const auto* fill = std::get_if<DrawCall::FillRect>(&call.op); fill != nullptr && CoversArea(fill->rect)) {
    calls_.clear();
  }
  calls_.push_back(call);
}

// The figures without the white of the clearings. The figures before the
// last eraser sit in a group masked by it, those before the one before it in
// a group inside that, and so on: each eraser closes the innermost group
// still open.
void FigureLog::WriteClearFigures(std::ostream& out) const {
  const std::vector<const TRect*> erasers = Erasers(calls_);
  for (std::size_t i = 0; i < erasers.size(); ++i) {
    out << "<mask id=\"clearing" << i << "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" << width_
        << "\" height=\"" << height_ << "\">\n";
    WriteRect(out, TRect{0, 0, width_, height_});
    WriteRect(out, *erasers[i], "#000000");
    out << "</mask>\n";
  }
  for (std::size_t i = erasers.size(); i-- > 0;) out << "<g mask=\"url(#clearing" << i << ")\">\n";
  auto next = erasers.begin();
  for (const DrawCall& call : calls_) {
    const auto* fill = std::get_if<DrawCall::FillRect>(&call.op);
    if (fill == nullptr) {
      WriteCall(out, call);
    } else if (next != erasers.end() && *next == &fill->rect) {
      out << "</g>\n";
      ++next;
    }
  }
}

std::string FigureLog::ToSvg(int zoom, SvgGround ground) const {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << std::int64_t{width_} * zoom << "\" height=\""
      << std::int64_t{height_} * zoom << "\" viewBox=\"0 0 " << width_ << ' ' << height_ << "\">\n"
      << "<clipPath id=\"area\"><rect width=\"" << width_ << "\" height=\"" << height_
      << "\"/></clipPath>\n<g clip-path=\"url(#area)\">\n";
  if (ground == SvgGround::White) {
    WriteRect(out, TRect{0, 0, width_, height_});
    for (const DrawCall& call : calls_) WriteCall(out, call);
  } else {
    WriteClearFigures(out);
  }
  out << "</g>\n</svg>\n";
  return out.str();
}

}  // namespace crystal

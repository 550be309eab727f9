#include "svg.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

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

void WriteRect(std::ostream& out, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
  if (r <= l || b <= t) return;
  out << "<rect x=\"" << l << "\" y=\"" << t << "\" width=\"" << r - l << "\" height=\"" << b - t
      << "\" fill=\"#FFFFFF\"/>\n";
}

// The pen's stroke runs along pixel corners: a point (x, y) paints the
// pixels up and left of it, so the stroke's centre is the corner itself.
void WriteEllipse(std::ostream& out, const DrawCall& call) {
  const TRect& b = call.box;
  const std::int64_t l = std::min(b.Left, b.Right), r = std::max(b.Left, b.Right);
  const std::int64_t t = std::min(b.Top, b.Bottom), btm = std::max(b.Top, b.Bottom);
  if (r == l || btm == t) return;
  const double cx = static_cast<double>(l + r - 1) / 2, cy = static_cast<double>(t + btm - 1) / 2;
  const double rx = static_cast<double>(r - 1 - l) / 2, ry = static_cast<double>(btm - 1 - t) / 2;
  out << "<ellipse cx=\"" << Num(cx) << "\" cy=\"" << Num(cy) << "\" rx=\"" << Num(rx) << "\" ry=\"" << Num(ry)
      << "\" fill=\"#FFFFFF\" stroke=\"" << SvgColor(call.pen.Color()) << "\" stroke-width=\"" << call.pen.Width()
      << "\"/>\n";
}

void WriteLine(std::ostream& out, TPoint from, const DrawCall& call) {
  out << "<line x1=\"" << from.X << "\" y1=\"" << from.Y << "\" x2=\"" << call.box.Left << "\" y2=\"" << call.box.Top
      << "\" stroke=\"" << SvgColor(call.pen.Color()) << "\" stroke-width=\"" << call.pen.Width()
      << "\" stroke-linecap=\"round\"/>\n";
}

}  // namespace

bool FigureLog::CoversArea(const TRect& r) const noexcept {
  return r.Left <= 0 && r.Top <= 0 && r.Right >= width_ && r.Bottom >= height_;
}

void FigureLog::OnCall(const DrawCall& call) {
  if (call.op == DrawCall::Op::FillRect && CoversArea(call.box)) {
    calls_.clear();
    startPos_ = penPos_;
  }
  calls_.push_back(call);
  if (call.op == DrawCall::Op::MoveTo || call.op == DrawCall::Op::LineTo) {
    penPos_ = TPoint{call.box.Left, call.box.Top};
  }
}

std::string FigureLog::ToSvg() const {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width_ << "\" height=\"" << height_
      << "\" viewBox=\"0 0 " << width_ << ' ' << height_ << "\">\n"
      << "<clipPath id=\"area\"><rect width=\"" << width_ << "\" height=\"" << height_
      << "\"/></clipPath>\n<g clip-path=\"url(#area)\">\n";
  WriteRect(out, 0, 0, width_, height_);
  TPoint penPos = startPos_;
  for (const DrawCall& call : calls_) {
    switch (call.op) {
      case DrawCall::Op::FillRect: WriteRect(out, call.box.Left, call.box.Top, call.box.Right, call.box.Bottom); break;
      case DrawCall::Op::MoveTo: break;
      case DrawCall::Op::LineTo: WriteLine(out, penPos, call); break;
      case DrawCall::Op::Ellipse: WriteEllipse(out, call); break;
    }
    if (call.op == DrawCall::Op::MoveTo || call.op == DrawCall::Op::LineTo) {
      penPos = TPoint{call.box.Left, call.box.Top};
    }
  }
  out << "</g>\n</svg>\n";
  return out.str();
}

}  // namespace crystal

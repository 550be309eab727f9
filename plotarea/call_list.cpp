/*
 * Turns each drawing call into text: OnCall writes a pen or brush line when that state differs
 * from the last written, then std::visit picks the CallLine overload for the call itself. The last
 * state lives in the writer, so one writer must see the calls in order.
 */
#include "plotarea/call_list.h"

#include <cstdio>
#include <string>
#include <variant>

#include "plotarea/bitmap_font.h"

namespace crystal {

namespace {

// Writes one call's own line.
class CallLine {
 public:
  explicit CallLine(std::ostream& out) : out_(&out) {}
  void operator()(const DrawCall::FillRect& c) const { Corners("fill", c.rect); }
  void operator()(const DrawCall::MoveTo& c) const { *out_ << "move " << c.to.X << ' ' << c.to.Y << '\n'; }
  void operator()(const DrawCall::LineTo& c) const { *out_ << "line " << c.to.X << ' ' << c.to.Y << '\n'; }
  void operator()(const DrawCall::Ellipse& c) const { Corners("ellipse", c.box); }
  void operator()(const DrawCall::TextOut& c) const {
    *out_ << "text " << c.at.X << ' ' << c.at.Y << ' ';
    // A line break has no glyph, so it becomes '?' and the text stays on one line.
    for (const char byte : c.text) *out_ << (font::HasGlyph(byte) ? byte : '?');
    *out_ << '\n';
  }

 private:
  void Corners(const char* name, const TRect& b) const {
    *out_ << name << ' ' << b.Left << ' ' << b.Top << ' ' << b.Right << ' ' << b.Bottom << '\n';
  }

  std::ostream* out_;
};

std::string HexColor(TColor color) {
  char text[16];
  // Pads to six digits: 255 gives 0x0000FF.
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(color));
  return text;
}

}  // namespace

void CallListWriter::OnCall(const DrawCall& call) {
  if (call.pen.Width() != written_.Width() || call.pen.Color() != written_.Color()) {
    *out_ << "pen " << call.pen.Width() << ' ' << HexColor(call.pen.Color()) << '\n';
    written_ = call.pen;
  }
  // A brush change before other calls waits until an ellipse needs it.
  if (std::holds_alternative<DrawCall::Ellipse>(call.op) && call.brush != writtenBrush_) {
    *out_ << "brush " << HexColor(call.brush.Color()) << '\n';
    writtenBrush_ = call.brush;
  }
  std::visit(CallLine(*out_), call.op);
}

}  // namespace crystal

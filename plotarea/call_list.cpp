#include "plotarea/call_list.h"

#include <cstdio>
#include <variant>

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

 private:
  void Corners(const char* name, const TRect& b) const {
    *out_ << name << ' ' << b.Left << ' ' << b.Top << ' ' << b.Right << ' ' << b.Bottom << '\n';
  }

  std::ostream* out_;
};

}  // namespace

void CallListWriter::OnCall(const DrawCall& call) {
  if (call.pen.Width() != written_.Width() || call.pen.Color() != written_.Color()) {
    char color[16];
    std::snprintf(color, sizeof color, "0x%06X", static_cast<unsigned>(call.pen.Color()));
    *out_ << "pen " << call.pen.Width() << ' ' << color << '\n';
    written_ = call.pen;
  }
  std::visit(CallLine(*out_), call.op);
}

}  // namespace crystal

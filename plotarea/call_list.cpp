#include "call_list.h"

#include <cstdio>

namespace crystal {

void CallListWriter::OnCall(const DrawCall& call) {
  const TRect& b = call.box;
  if (call.pen.Width() != written_.Width() || call.pen.Color() != written_.Color()) {
    char color[16];
    std::snprintf(color, sizeof color, "0x%06X", static_cast<unsigned>(call.pen.Color()));
    *out_ << "pen " << call.pen.Width() << ' ' << color << '\n';
    written_ = call.pen;
  }
  switch (call.op) {
    case DrawCall::Op::FillRect:
      *out_ << "fill " << b.Left << ' ' << b.Top << ' ' << b.Right << ' ' << b.Bottom << '\n';
      break;
    case DrawCall::Op::MoveTo: *out_ << "move " << b.Left << ' ' << b.Top << '\n'; break;
    case DrawCall::Op::LineTo: *out_ << "line " << b.Left << ' ' << b.Top << '\n'; break;
    case DrawCall::Op::Ellipse:
      *out_ << "ellipse " << b.Left << ' ' << b.Top << ' ' << b.Right << ' ' << b.Bottom << '\n';
      break;
  }
}

}  // namespace crystal

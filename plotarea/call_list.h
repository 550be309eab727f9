// The drawing calls that reach the surface, written one a line in the call
// list form that the GDI replay tool reads:
//   fill L T R B | move X Y | line X Y | ellipse X1 Y1 X2 Y2 | pen W COLOR
// A `pen` line comes before a call whenever the pen's width or colour differs
// from the last one written (the surface starts with a 1-pixel black pen), so
// replaying the list selects exactly the pens the calls drew with.
//
// Two more lines stand for what only a structure's drawing uses, and which
// the replay tool does not know: `brush COLOR` before an ellipse, the one
// call that fills with the brush, whenever the brush's colour differs from
// the last one written (the surface starts with white), and `text X Y TEXT`, the text to the end of the line, each byte
// without a glyph written as the '?' it is drawn as.
#pragma once

#include <ostream>

#include "plotarea/plot_area.h"

namespace crystal {

class CallListWriter final : public CallObserver {
 public:
  explicit CallListWriter(std::ostream& out) : out_(&out) {}
  void OnCall(const DrawCall& call) override;

 private:
  std::ostream* out_;
  TPen written_;
  TBrush writtenBrush_;
};

}  // namespace crystal

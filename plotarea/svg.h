// A vector copy of the plot area for documents: the figures drawn since the
// area was last cleared whole, as SVG on a white ground of the raster's size.
// Lines are 2-pixel strokes with round ends along the same pixel edges the
// raster's lines follow; circles are white-filled ellipses with their ring.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot_area.h"

namespace crystal {

class FigureLog final : public CallObserver {
 public:
  FigureLog(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}
  void OnCall(const DrawCall& call) override;

  [[nodiscard]] bool Empty() const noexcept { return calls_.empty(); }
  // The drawing `zoom` times its size: the width and height grow, the
  // drawing's own coordinates (the view box) stay.
  [[nodiscard]] std::string ToSvg(int zoom = 1) const;

 private:
  [[nodiscard]] bool CoversArea(const TRect& r) const noexcept;

  std::int32_t width_, height_;
  std::vector<DrawCall> calls_;  // the figures since the last clearing of the whole area
};

}  // namespace crystal

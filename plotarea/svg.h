// A vector copy of the plot area for documents: the figures drawn since the
// area was last cleared whole, as SVG on a white ground of the raster's size.
// Lines are 2-pixel strokes with round ends along the same pixel edges the
// raster's lines follow; circles are ellipses filled with their brush's
// colour, with their ring; texts are text elements in a monospaced face.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "plotarea/plot_area.h"

namespace crystal {

// What shows where no figure is: the area's white, or nothing.
enum class SvgGround : std::uint8_t { White, Clear };

class FigureLog final : public CallObserver {
 public:
  FigureLog(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}
  void OnCall(const DrawCall& call) override;

  [[nodiscard]] bool Empty() const noexcept { return calls_.empty(); }
  // The drawing `zoom` times its size: the width and height grow, the
  // drawing's own coordinates (the view box) stay. On a clear ground the
  // white of the area and of its clearings is left out: a clearing after
  // figures masks them out instead of painting over them.
  [[nodiscard]] std::string ToSvg(int zoom = 1, SvgGround ground = SvgGround::White) const;

 private:
  [[nodiscard]] bool CoversArea(const TRect& r) const noexcept;
  void WriteClearFigures(std::ostream& out) const;

  std::int32_t width_, height_;
  std::vector<DrawCall> calls_;  // the figures since the last clearing of the whole area
};

}  // namespace crystal

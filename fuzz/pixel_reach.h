// Where the figures drawn on a plot area may have changed pixels: the boxes of
// its lines and ellipses, widened by the pen, per pen colour. Kept out of the
// fuzzer's coverage: its loops over every pixel would only slow the fuzzing.
#pragma once

#include <cstdint>
#include <vector>

#include "plot_area.h"

namespace crystal::fuzz {

class PixelReach final : public CallObserver {
 public:
  PixelReach(std::int32_t width, std::int32_t height);

  void OnCall(const DrawCall& call) override;

  // Whether every pixel that is not white has a pen colour and lies in a box
  // of that colour.
  [[nodiscard]] bool Covers(const Raster& raster);

 private:
  [[nodiscard]] std::size_t Index(std::int64_t x, std::int64_t y) const;
  void Add(const TPen& pen, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

  std::int32_t width_, height_;
  // Per pen colour, the boxes counted by their corners, (width + 1) x (height + 1).
  std::vector<std::int32_t> counts_[3];
};

}  // namespace crystal::fuzz

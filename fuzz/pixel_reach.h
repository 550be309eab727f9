// Where the figures drawn on a plot area may have changed pixels: the boxes of
// its lines and ellipses, widened by the pen, per pen colour. Kept out of the
// fuzzer's coverage (coverage-ignorelist.txt): its loops over pixels would
// only slow the fuzzing.
//
// One reach serves every run of a fuzz target: Reset() forgets the boxes of
// the last run, so that the counts are not allocated and cleared in whole for
// each input, and its work stays within the boxes' extent.
#pragma once

#include <cstdint>
#include <vector>

#include "plotarea/plot_area.h"

namespace crystal::fuzz {

class PixelReach final : public CallObserver {
 public:
  PixelReach(std::int32_t width, std::int32_t height);

  void OnCall(const DrawCall& call) override;

  // Whether every pixel that is not white has a pen colour and lies in a box
  // of that colour. Once per run: it sums the counts up in place.
  [[nodiscard]] bool Covers(const Raster& raster);

  // Back to no box at all, for the next run.
  void Reset();

 private:
  // The boxes of one pen colour, counted by their corners in a grid of
  // (width + 1) x (height + 1), and the extent [left, right) x [top, bottom)
  // that holds them all (empty while there is none).
  struct Boxes {
    std::vector<std::int32_t> counts;
    std::int64_t left, top, right, bottom;
  };

  [[nodiscard]] std::size_t Index(std::int64_t x, std::int64_t y) const;
  void Add(const TPen& pen, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
  void SumUp(Boxes& boxes) const;

  std::int32_t width_, height_;
  Boxes boxes_[3];
};

}  // namespace crystal::fuzz

// The ellipse of the plot area: GDI's outline path, its interior and its
// stroke with either pen, row by row, at a cost bounded by the visible rows.
//
// The outline follows one quarter arc, traced by an integer midpoint walk in
// the box's upper-right quarter and mirrored into the other three. The walk
// visits each row of the quarter in one unbroken run; the rows of that run,
// not the walk itself, are what the drawing needs, and they have a closed
// form that gives any row without walking the rows before it.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "span_painter.h"

namespace crystal::raster::detail {

// Row j of the quarter arc (j = 0 is the middle row, j grows upwards): the
// arc's pixels on that row lie `first`..`last` columns left of the box's
// rightmost column, first <= last.
struct ArcRow {
  std::int64_t first = 0, last = 0;
  bool diagonalToNext = false;  // the arc goes on diagonally into row j + 1
  friend bool operator==(const ArcRow&, const ArcRow&) = default;
};

// Rows firstRow, firstRow + 1, ... of a quarter arc; rows the arc does not
// reach are empty.
class ArcRows {
 public:
  ArcRows(std::int64_t firstRow, std::vector<std::optional<ArcRow>> rows)
      : firstRow_(firstRow), rows_(std::move(rows)) {}
  [[nodiscard]] std::optional<ArcRow> At(std::int64_t j) const {
    if (j < firstRow_ || j - firstRow_ >= static_cast<std::int64_t>(rows_.size())) return std::nullopt;
    return rows_[static_cast<std::size_t>(j - firstRow_)];
  }

 private:
  std::int64_t firstRow_;
  std::vector<std::optional<ArcRow>> rows_;
};

// The quarter arc of a width x height box (both at least 3), walked step by step.
[[nodiscard]] ArcRows TraceQuarterArc(std::int64_t width, std::int64_t height);

// The same rows firstRow..lastRow, each computed on its own.
[[nodiscard]] ArcRows QuarterArcRows(std::int64_t width, std::int64_t height,
                                     std::int64_t firstRow, std::int64_t lastRow);

// A box with ordered edges; columns left..right-1, rows top..bottom-1.
struct Box {
  std::int64_t left, top, right, bottom;
  [[nodiscard]] std::int64_t Width() const noexcept { return right - left; }
  [[nodiscard]] std::int64_t Height() const noexcept { return bottom - top; }
};

// The ellipse in `box`: interior with `brush`, then the outline with `pen`,
// 2 pixels wide when `widePen`, else 1.
void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen);

namespace reference {
// The whole outline path traced point by point and stroked segment by segment.
void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen);
}  // namespace reference

}  // namespace crystal::raster::detail

// The ellipse of the plot area: GDI's outline path, its interior and its
// stroke with either pen, row by row, at a cost bounded by the visible rows.
//
// The outline follows one quarter arc, traced by an integer midpoint walk in
// the box's upper-right quarter and mirrored into the other three. The walk
// visits each row of the quarter in one unbroken run; the rows of that run,
// not the walk itself, are what the drawing needs, and they have a closed
// form that gives the next row from the row before and, for the first row
// drawn, the walk's state without walking the rows below it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "plotarea/span_painter.h"
#include "plotarea/wide_math.h"

namespace crystal::raster::detail {

// Row j of the quarter arc (j = 0 is the middle row, j grows upwards): the
// arc's pixels on that row lie `first`..`last` columns left of the box's
// rightmost column, first <= last.
struct ArcRow {
  std::int64_t first = 0, last = 0;
  bool diagonalToNext = false;  // the arc goes on diagonally into row j + 1
  friend bool operator==(const ArcRow&, const ArcRow&) = default;
};

// The quarter arc's walk, step by step, on its incremental error terms (see
// QuarterArc) in the integer type Int: the midpoint ellipse algorithm, whose
// error is the ellipse's implicit function taken between the candidate
// pixels, kept up to date by first and second differences instead of being
// evaluated afresh. The terms are about a^2 b^2: below 2^62 for boxes up to
// 2^13 pixels a side, the boxes the drawing walks this way.
template <typename Int>
class SteppedArc {
 public:
  // The walk as it enters row j at column offset i.
  SteppedArc(std::int64_t width, std::int64_t height, std::int64_t i, std::int64_t j);

  // The row the walk is on, walked to its end; empty once the walk has ended.
  [[nodiscard]] std::optional<ArcRow> NextRow();

 private:
  std::int64_t i_, lastColumn_;
  Int stepInGrowth_, stepUpGrowth_, stepIn_, stepUp_, err_;
};

// The quarter arc's walk in closed form. With a = width - 1, b = height - 1,
// p = b mod 2, the walk starts at the middle row's rightmost pixel and, at
// column offset i and row j, moves one column in when
//   b^2 (2i + 1 - a)^2 + a^2 (2j + 2 + p)^2 >= b^2 (a^2 - 1)
// and one row up when
//   b^2 (2i + 2 - a)^2 + a^2 ((2j + 1 + p)^2 + 1) <= a^2 b^2,
// both tested before either move; it stops once i passes a - width / 2. These
// are the walk's incremental error terms summed up. All terms stay below 2^128
// for any 32-bit box.
//
// Within the walk's columns the in-test holds on a prefix 0..In(j) of the
// columns and the up-test on a suffix Up(j).., both bounds growing with j, so
// the walk that enters row j at column e leaves it at max(e, Up(j)) and
// enters row j + 1 one column further in when that column is at most In(j).
class QuarterArc {
 public:
  QuarterArc(std::int64_t width, std::int64_t height);

  [[nodiscard]] std::int64_t LastColumn() const noexcept { return lastColumn_; }
  [[nodiscard]] std::int64_t TopRow() const noexcept { return topRow_; }

  // The column at which the walk enters row j; empty when it has ended before.
  [[nodiscard]] std::optional<std::int64_t> EntryOf(std::int64_t j) const;

  // Row j, entered at `entry`, and the entry of row j + 1 (empty once the
  // walk ends).
  [[nodiscard]] ArcRow RowOf(std::int64_t j, std::int64_t entry, std::optional<std::int64_t>& next) const;

 private:
  [[nodiscard]] bool MovesIn(std::int64_t i, std::int64_t j) const noexcept;
  [[nodiscard]] std::int64_t LastInColumn(std::int64_t j) const;
  [[nodiscard]] std::int64_t FirstRowMovingInAtLastColumn() const;
  [[nodiscard]] std::optional<std::int64_t> LeavesAt(std::int64_t j, std::int64_t entry) const;
  [[nodiscard]] std::optional<std::int64_t> NextEntry(std::int64_t j, std::optional<std::int64_t> entry) const;
  [[nodiscard]] bool Forgets(std::int64_t j) const;

  std::int64_t a_, b_, p_, lastColumn_, topRow_;
  UInt128 aa_, bb_, inBound_;
};

// The quarter arc's rows from any row upwards, one at a time: the first by
// the closed form, the next ones by the walk's steps in 64-bit integers in
// boxes small enough for them (a row has few steps there), else again by the
// closed form.
class ArcRowCursor {
 public:
  ArcRowCursor(std::int64_t width, std::int64_t height, std::int64_t row);

  // The current row; empty above the top row and where the walk has ended.
  [[nodiscard]] const std::optional<ArcRow>& Row() const noexcept { return row_; }
  void Advance();

 private:
  static constexpr std::int64_t kSteppedSide = 1 << 13;

  void Load();

  QuarterArc arc_;
  std::int64_t j_;
  std::optional<std::int64_t> entry_;  // of the row that Load() reads next, by the closed form
  std::optional<SteppedArc<std::int64_t>> steps_;
  std::optional<ArcRow> row_;
};

// A box with ordered edges; columns left..right-1, rows top..bottom-1.
struct Box {
  std::int64_t left, top, right, bottom;
  [[nodiscard]] std::int64_t Width() const noexcept { return right - left; }
  [[nodiscard]] std::int64_t Height() const noexcept { return bottom - top; }
};

// The ellipse in `box`: interior with `brush`, then the outline with `pen`,
// 2 pixels wide when `widePen`, else 1.
void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen);

}  // namespace crystal::raster::detail

#include "ellipse_raster.h"

#include <algorithm>

#include "line_raster.h"
#include "wide_math.h"

namespace crystal::raster::detail {

namespace {

// The quarter arc's walk. With a = width - 1, b = height - 1, p = b mod 2, the
// walk starts at the middle row's rightmost pixel and, at column offset i and
// row j, moves one column in when
//   b^2 (2i + 1 - a)^2 + a^2 (2j + 2 + p)^2 >= b^2 (a^2 - 1)
// and one row up when
//   b^2 (2i + 2 - a)^2 + a^2 ((2j + 1 + p)^2 + 1) <= a^2 b^2,
// both tested before either move; it stops once i passes a - width / 2. These
// are the walk's incremental error terms summed up. All terms stay below 2^128
// for any 32-bit box.
class QuarterArc {
 public:
  QuarterArc(std::int64_t width, std::int64_t height)
      : a_(width - 1), b_(height - 1), p_(b_ % 2), lastColumn_(a_ - width / 2),
        topRow_(b_ - height / 2) {}

  [[nodiscard]] std::int64_t LastColumn() const noexcept { return lastColumn_; }
  [[nodiscard]] std::int64_t TopRow() const noexcept { return topRow_; }

  [[nodiscard]] bool MovesIn(std::int64_t i, std::int64_t j) const noexcept {
    const UInt128 bound = Square(b_) * (Square(a_) - 1);
    const UInt128 across = Square(b_) * Square(2 * i + 1 - a_);
    return across >= bound || Square(a_) * Square(2 * j + 2 + p_) >= bound - across;
  }

  // The column offset at which the walk, having entered row j at `entry`,
  // moves up; empty when it never does. The up-test holds on one interval of
  // columns, found by a square root.
  [[nodiscard]] std::optional<std::int64_t> LeavesAt(std::int64_t j, std::int64_t entry) const {
    const auto room = static_cast<Int128>(Square(b_)) - static_cast<Int128>(Square(2 * j + 1 + p_)) - 1;
    if (room < 0) return std::nullopt;
    const auto reach = static_cast<std::int64_t>(
        ISqrt(Square(a_) * static_cast<UInt128>(room) / Square(b_)));  // largest |2i + 2 - a|
    const auto from = static_cast<std::int64_t>(CeilDiv(a_ - 2 - reach, 2));
    const auto to = static_cast<std::int64_t>(FloorDiv(a_ - 2 + reach, 2));
    const std::int64_t at = std::max(entry, from);
    if (at > to) return std::nullopt;
    return at;
  }

 private:
  std::int64_t a_, b_, p_, lastColumn_, topRow_;
};

// What the walk does after reaching `leave` on row j: the next row's entry
// column, empty when the walk has ended.
std::optional<std::int64_t> NextEntry(const QuarterArc& arc, std::int64_t j,
                                      std::optional<std::int64_t> leave) {
  if (!leave || *leave > arc.LastColumn()) return std::nullopt;
  const std::int64_t entry = *leave + (arc.MovesIn(*leave, j) ? 1 : 0);
  if (entry > arc.LastColumn()) return std::nullopt;
  return entry;
}

constexpr std::int64_t kWarmUp = 1 << 14;

}  // namespace

ArcRows TraceQuarterArc(std::int64_t width, std::int64_t height) {
  const Int128 a = width - 1, b = height - 1, p = b % 2;
  const std::int64_t lastColumn = (width - 1) - width / 2;
  Int128 stepIn = 4 * b * b * (1 - a), stepUp = 4 * a * a * (1 + p);
  Int128 err = stepIn + stepUp + a * a * p;
  std::int64_t i = 0;
  std::vector<std::optional<ArcRow>> rows;
  std::optional<ArcRow> row;
  while (i <= lastColumn) {
    if (!row) row = ArcRow{i, i, false};
    row->last = i;
    const Int128 twice = 2 * err;
    const bool in = twice >= stepIn, up = twice <= stepUp;
    if (in) {
      ++i;
      stepIn += 8 * b * b;
      err += stepIn;
    }
    if (up) {
      stepUp += 8 * a * a;
      err += stepUp;
      row->diagonalToNext = in && i <= lastColumn;
      rows.push_back(row);
      row.reset();
    }
  }
  if (row) rows.push_back(row);
  return ArcRows(0, std::move(rows));
}

ArcRows QuarterArcRows(std::int64_t width, std::int64_t height, std::int64_t firstRow,
                       std::int64_t lastRow) {
  const QuarterArc arc(width, height);
  firstRow = std::max<std::int64_t>(firstRow, 0);
  lastRow = std::min(lastRow, arc.TopRow());
  // The walk enters the middle row at column 0. For a later row the column
  // where the up-test starts to hold on the row below gives a lower bound of
  // the entry, and walking on from a lower bound meets the walk at the first
  // row it does not enter late; so the rows are walked from kWarmUp rows
  // before the first one asked for, which covers the runs of late rows.
  const std::int64_t start = std::max<std::int64_t>(firstRow - kWarmUp, 0);
  std::optional<std::int64_t> entry = 0;
  if (start > 0) entry = NextEntry(arc, start - 1, arc.LeavesAt(start - 1, 0));
  std::vector<std::optional<ArcRow>> rows;
  for (std::int64_t j = start; j <= lastRow; ++j) {
    const std::optional<std::int64_t> leave = entry ? arc.LeavesAt(j, *entry) : std::nullopt;
    const std::optional<std::int64_t> next = NextEntry(arc, j, leave);
    if (j >= firstRow) {
      if (entry) {
        const std::int64_t last = leave ? std::min(*leave, arc.LastColumn()) : arc.LastColumn();
        rows.emplace_back(ArcRow{*entry, last, next && *next != *leave});
      } else {
        rows.emplace_back();
      }
    }
    entry = next;
  }
  return ArcRows(firstRow, std::move(rows));
}

namespace {

// GDI draws a box of width or height 2 or less as a rectangle, which with
// either pen covers the box, grown by the 2-pixel pen's lean up and left. The
// 1-pixel pen's path round a 1 x 1 box has only sides of length 0: nothing.
bool DrawsAsRectangle(const Box& box) { return box.Width() <= 2 || box.Height() <= 2; }

void Rectangle(const SpanPainter& pen, const Box& box, bool widePen) {
  if (!widePen && box.Width() == 1 && box.Height() == 1) return;
  const std::int64_t grow = widePen ? 1 : 0;
  pen.Block(box.left - grow, box.top - grow, box.right, box.bottom);
}

// An empty box paints nothing, a thin one its rectangle; true when done.
bool DrawnWithoutArc(const SpanPainter& pen, const Box& box, bool widePen) {
  if (box.Width() == 0 || box.Height() == 0) return true;
  if (!DrawsAsRectangle(box)) return false;
  Rectangle(pen, box, widePen);
  return true;
}

// The box's rows in terms of the quarter arc: the upper half counts rows j
// up from `upperMiddle`, the lower half down from `lowerMiddle` (the same row
// when the height is odd).
class EllipseRows {
 public:
  EllipseRows(const Box& box, const ArcRows& arc)
      : box_(box), arc_(arc), upperMiddle_(box.top + (box.Height() - 1) / 2),
        lowerMiddle_(box.top + box.Height() / 2) {}

  // The arc's row drawn on raster row y.
  [[nodiscard]] std::optional<ArcRow> On(std::int64_t y) const {
    if (y < box_.top || y >= box_.bottom) return std::nullopt;
    return arc_.At(y <= upperMiddle_ ? upperMiddle_ - y : y - lowerMiddle_);
  }

  void Interior(const SpanPainter& brush, std::int64_t y) const {
    if (const auto row = On(y)) brush.Row(y, box_.left + row->first, box_.right - row->first);
  }

  // The outline's pixels on row y: a 1-pixel pen paints the arc's runs; the
  // 2-pixel pen's dots add the runs of the row below and one column to the
  // left of each run, and its diagonal steps one more pixel on the lower row.
  void Outline(const SpanPainter& pen, std::int64_t y, bool widePen) const {
    if (!widePen) {
      Runs(pen, y, On(y), 0);
      return;
    }
    Runs(pen, y, On(y), 1);
    Runs(pen, y, On(y + 1), 1);
    DiagonalCorners(pen, y);
  }

 private:
  void Runs(const SpanPainter& pen, std::int64_t y, std::optional<ArcRow> row,
            std::int64_t lean) const {
    if (!row) return;
    pen.Row(y, box_.right - 1 - row->last - lean, box_.right - row->first);
    pen.Row(y, box_.left + row->first - lean, box_.left + row->last + 1);
  }

  // A diagonal step's stroke reaches one pixel beyond the dots of its two
  // ends, on its lower row: two columns left of the lower end when the step
  // leans like '\', one column right of it when it leans like '/'.
  void DiagonalCorners(const SpanPainter& pen, std::int64_t y) const {
    if (y < box_.top || y >= box_.bottom) return;
    if (y <= upperMiddle_) {
      const auto row = arc_.At(upperMiddle_ - y);  // the step from here goes up and inwards
      if (row && row->diagonalToNext) {
        pen.Pixel(box_.right - 3 - row->last, y);
        pen.Pixel(box_.left + row->last + 1, y);
      }
    } else if (y > lowerMiddle_) {
      const auto row = arc_.At(y - lowerMiddle_ - 1);  // the step into here went down and outwards
      if (row && row->diagonalToNext) {
        pen.Pixel(box_.right - 1 - row->last, y);
        pen.Pixel(box_.left + row->last - 1, y);
      }
    }
  }

  Box box_;
  const ArcRows& arc_;
  std::int64_t upperMiddle_, lowerMiddle_;
};

// The rows of the quarter arc that raster rows first..last and the row below
// them need, from both halves.
std::pair<std::int64_t, std::int64_t> ArcRowsFor(const Box& box, std::int64_t first,
                                                 std::int64_t last) {
  const std::int64_t upperMiddle = box.top + (box.Height() - 1) / 2;
  const std::int64_t lowerMiddle = box.top + box.Height() / 2;
  std::int64_t lo = INT64_MAX, hi = INT64_MIN;
  const std::int64_t upperFrom = std::max(first, box.top), upperTo = std::min(last + 1, upperMiddle);
  if (upperFrom <= upperTo) {
    lo = std::min(lo, upperMiddle - upperTo);
    hi = std::max(hi, upperMiddle - upperFrom);
  }
  const std::int64_t lowerFrom = std::max(first, lowerMiddle), lowerTo = std::min(last + 1, box.bottom - 1);
  if (lowerFrom <= lowerTo) {
    lo = std::min(lo, lowerFrom - lowerMiddle - 1);
    hi = std::max(hi, lowerTo - lowerMiddle);
  }
  return {lo, hi};
}

}  // namespace

void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen) {
  if (DrawnWithoutArc(pen, box, widePen)) return;
  const std::int64_t first = std::max<std::int64_t>(box.top - (widePen ? 1 : 0), 0);
  const std::int64_t last = std::min(box.bottom, pen.Height()) - 1;
  if (first > last) return;
  const auto [arcFrom, arcTo] = ArcRowsFor(box, first, last);
  const ArcRows arc = QuarterArcRows(box.Width(), box.Height(), arcFrom, arcTo);
  const EllipseRows rows(box, arc);
  for (std::int64_t y = first; y <= last; ++y) {
    rows.Interior(brush, y);
    rows.Outline(pen, y, widePen);
  }
}

namespace reference {

namespace {

std::vector<Point64> ClosedPath(const Box& box) {
  const ArcRows arc = TraceQuarterArc(box.Width(), box.Height());
  const std::int64_t upperMiddle = box.top + (box.Height() - 1) / 2;
  std::vector<Point64> path;
  for (std::int64_t j = 0; const auto row = arc.At(j); ++j) {
    for (std::int64_t i = row->first; i <= row->last; ++i) {
      path.push_back(Point64{box.right - 1 - i, upperMiddle - j});
    }
  }
  // Mirrored left to right, then top to bottom, each half walked back.
  for (std::size_t k = path.size(); k-- > 0;) {
    path.push_back(Point64{box.left + box.right - 1 - path[k].x, path[k].y});
  }
  for (std::size_t k = path.size(); k-- > 0;) {
    path.push_back(Point64{path[k].x, box.top + box.bottom - 1 - path[k].y});
  }
  return path;
}

}  // namespace

void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen) {
  if (DrawnWithoutArc(pen, box, widePen)) return;
  const std::vector<Point64> path = ClosedPath(box);
  for (std::int64_t y = box.top; y < box.bottom; ++y) {
    std::int64_t left = INT64_MAX, right = INT64_MIN;
    for (const Point64& p : path) {
      if (p.y != y) continue;
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    if (left <= right) brush.Row(y, left, right + 1);
  }
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (!widePen) {
      pen.Pixel(path[k].x, path[k].y);
      continue;
    }
    PenDot(pen, path[k]);
    WideSegmentBody(pen, path[k], path[(k + 1) % path.size()]);
  }
}

}  // namespace reference

}  // namespace crystal::raster::detail

#include "plotarea/ellipse_raster.h"

#include <algorithm>
#include <utility>

#include "plotarea/line_raster.h"

namespace crystal::raster::detail {

namespace {

// The smallest t >= 0 with t^2 d >= n; d > 0.
std::int64_t CeilSqrtOfQuotient(UInt128 n, UInt128 d) {
  const UInt128 q = n / d + (n % d != 0 ? 1 : 0);
  const std::uint64_t s = ISqrt(q);
  return static_cast<std::int64_t>(static_cast<UInt128>(s) * s == q ? s : s + 1);
}

}  // namespace

// Having made i moves in and j moves up, the walk's steps are
// 4 b^2 (2i + 1 - a) and 4 a^2 (2j + 1 + p), and its error is
// 4 b^2 (i + 1) (i + 1 - a) + 4 a^2 (j + 1) (j + 1 + p) + a^2 p.
template <typename Int>
SteppedArc<Int>::SteppedArc(std::int64_t width, std::int64_t height, std::int64_t i, std::int64_t j)
    : i_(i), lastColumn_((width - 1) - width / 2) {
  const Int a = width - 1, b = height - 1, p = b % 2;
  stepInGrowth_ = 8 * b * b;
  stepUpGrowth_ = 8 * a * a;
  stepIn_ = 4 * b * b * (2 * i + 1 - a);
  stepUp_ = 4 * a * a * (2 * j + 1 + p);
  err_ = 4 * b * b * (i + 1) * (i + 1 - a) + 4 * a * a * (j + 1) * (j + 1 + p) + a * a * p;
}

template <typename Int>
std::optional<ArcRow> SteppedArc<Int>::NextRow() {
  if (i_ > lastColumn_) return std::nullopt;
  ArcRow row{i_, i_, false};
  while (i_ <= lastColumn_) {
    row.last = i_;
    const Int twice = 2 * err_;
    const bool in = twice >= stepIn_, up = twice <= stepUp_;
    if (in) {
      ++i_;
      stepIn_ += stepInGrowth_;
      err_ += stepIn_;
    }
    if (up) {
      stepUp_ += stepUpGrowth_;
      err_ += stepUp_;
      row.diagonalToNext = in && i_ <= lastColumn_;
      break;
    }
  }
  return row;
}

template class SteppedArc<std::int64_t>;

QuarterArc::QuarterArc(std::int64_t width, std::int64_t height)
    : a_(width - 1),
      b_(height - 1),
      p_(b_ % 2),
      lastColumn_(a_ - width / 2),
      topRow_(b_ - height / 2),
      aa_(Square(a_)),
      bb_(Square(b_)),
      inBound_(bb_ * (aa_ - 1)) {}

bool QuarterArc::MovesIn(std::int64_t i, std::int64_t j) const noexcept {
  const UInt128 across = bb_ * Square(2 * i + 1 - a_);
  return across >= inBound_ || aa_ * Square(2 * j + 2 + p_) >= inBound_ - across;
}

// The in-test holds where |a - 1 - 2i| >= t, a prefix of the walk's columns:
// |a - 1 - 2i| falls with i down to 1 or 0 at the last column.
std::int64_t QuarterArc::LastInColumn(std::int64_t j) const {
  const UInt128 up = aa_ * Square(2 * j + 2 + p_);
  if (up >= inBound_ || MovesIn(lastColumn_, j)) return lastColumn_;
  const std::int64_t t = CeilSqrtOfQuotient(inBound_ - up, bb_);
  return std::max<std::int64_t>((a_ - 1 - t) >> 1, -1);
}

std::int64_t QuarterArc::FirstRowMovingInAtLastColumn() const {
  const UInt128 across = bb_ * Square(2 * lastColumn_ + 1 - a_);
  if (across >= inBound_) return 0;
  const std::int64_t t = CeilSqrtOfQuotient(inBound_ - across, aa_);  // 2j + 2 + p >= t
  return std::max<std::int64_t>((t - 1 - p_) >> 1, 0);
}

// The column offset at which the walk, having entered row j at `entry`,
// moves up; empty when it never does. The up-test holds on one interval of
// columns, found by a square root.
std::optional<std::int64_t> QuarterArc::LeavesAt(std::int64_t j, std::int64_t entry) const {
  const auto room = static_cast<Int128>(bb_) - static_cast<Int128>(Square(2 * j + 1 + p_)) - 1;
  if (room < 0) return std::nullopt;
  const auto reach = static_cast<std::int64_t>(ISqrt(aa_ * static_cast<UInt128>(room) / bb_));  // largest |2i + 2 - a|
  const std::int64_t from = (a_ - 1 - reach) >> 1;  // (a - 2 - reach) / 2 rounded up
  const std::int64_t to = (a_ - 2 + reach) >> 1;    // (a - 2 + reach) / 2 rounded down
  const std::int64_t at = std::max(entry, from);
  if (at > to) return std::nullopt;
  return at;
}

ArcRow QuarterArc::RowOf(std::int64_t j, std::int64_t entry, std::optional<std::int64_t>& next) const {
  const std::optional<std::int64_t> leave = LeavesAt(j, entry);
  next.reset();
  if (leave && *leave <= lastColumn_) {
    const std::int64_t in = *leave + (MovesIn(*leave, j) ? 1 : 0);
    if (in <= lastColumn_) next = in;
  }
  const std::int64_t last = leave ? std::min(*leave, lastColumn_) : lastColumn_;
  return ArcRow{entry, last, next && *next != *leave};
}

std::optional<std::int64_t> QuarterArc::NextEntry(std::int64_t j, std::optional<std::int64_t> entry) const {
  std::optional<std::int64_t> next;
  if (entry) static_cast<void>(RowOf(j, *entry, next));
  return next;
}

// Whether the entry of row j + 1 is the same for every column at which the
// walk may enter row j (j >= 1, while the walk goes on). That entry is at
// most In(j - 1) + 1: the walk leaves row j - 1 either at its entry, by the
// same argument at most In(j - 2) + 1 <= In(j - 1) + 1, or where the up-test
// starts to hold after columns on which only the in-test held, at most
// In(j - 1) + 1 too, and it moves in only from a column up to In(j - 1). The
// next entry grows with the entry, so the lowest and the highest decide.
bool QuarterArc::Forgets(std::int64_t j) const {
  const std::int64_t highest = std::clamp<std::int64_t>(LastInColumn(j - 1) + 1, 0, lastColumn_);
  return NextEntry(j, 0) == NextEntry(j, highest);
}

// Walked from the nearest row below whose successor does not depend on how
// the walk entered it, which makes the entry exact whatever the distance. A
// row j that does not forget needs Up(j) <= In(j - 1) and Up(j) < In(j):
// the arc's column offset, rounded at half rows, rising by at most one
// column per row over the lower half of row j and by at least one over its
// upper half. Where the slope barely changes within a row, as on any large
// box, only exact coincidences do that; over every row of every box up to
// 400 x 400 the walk goes back at most one row. Rows from the first one at
// which the last column moves in (only boxes at least 2 (width - 1)^2 high
// have one below the top row) are left out of that search, as the walk may
// have ended there; it is walked through them instead, and as it moves in
// on each of them it ends within LastColumn() + 1 rows, in practice one or
// two.
std::optional<std::int64_t> QuarterArc::EntryOf(std::int64_t j) const {
  if (j < 0 || j > topRow_) return std::nullopt;
  if (j == 0) return 0;
  std::int64_t k = std::min(j, FirstRowMovingInAtLastColumn());
  std::optional<std::int64_t> entry = 0;
  if (k > 0) {
    --k;
    while (k > 0 && !Forgets(k)) --k;
    entry = NextEntry(k, 0);
    ++k;
  }
  for (; k < j && entry; ++k) entry = NextEntry(k, entry);
  return entry;
}

ArcRowCursor::ArcRowCursor(std::int64_t width, std::int64_t height, std::int64_t row)
    : arc_(width, height), j_(row), entry_(arc_.EntryOf(row)) {
  if (entry_ && width <= kSteppedSide && height <= kSteppedSide) steps_.emplace(width, height, *entry_, row);
  Load();
}

void ArcRowCursor::Advance() {
  ++j_;
  Load();
}

void ArcRowCursor::Load() {
  row_.reset();
  if (j_ > arc_.TopRow()) return;
  if (steps_) {
    row_ = steps_->NextRow();
  } else if (entry_) {
    row_ = arc_.RowOf(j_, *entry_, entry_);
  }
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

// The columns from..to-1 that pieces of one side of the outline cover on one
// row. The pieces always touch (the path is 8-connected and each dot of the
// 2-pixel pen reaches one column left), so their hull is their union.
struct Span {
  std::int64_t from = INT64_MAX, to = INT64_MIN;
  void Add(std::int64_t x0, std::int64_t x1) {
    from = std::min(from, x0);
    to = std::max(to, x1);
  }
};

// The raster rows that the arc's rows are drawn on: row j of the upper half
// on upperMiddle - j, of the lower half on lowerMiddle + j (the same middle
// row when the height is odd), where visible: rows first..upperLast of the
// upper half, lowerFirst..last of the lower one.
struct HalfRows {
  HalfRows(const Box& box, std::int64_t firstVisible, std::int64_t lastVisible)
      : first(firstVisible),
        last(lastVisible),
        upperMiddle(box.top + (box.Height() - 1) / 2),
        lowerMiddle(box.top + box.Height() / 2),
        upperLast(std::min(last, upperMiddle)),
        lowerFirst(std::max(first, upperMiddle + 1)) {}

  [[nodiscard]] std::optional<std::int64_t> Upper(std::int64_t j) const {
    const std::int64_t y = upperMiddle - j;
    return y >= first && y <= upperLast ? std::optional(y) : std::nullopt;
  }
  [[nodiscard]] std::optional<std::int64_t> Lower(std::int64_t j) const {
    const std::int64_t y = lowerMiddle + j;
    return y >= lowerFirst && y <= last ? std::optional(y) : std::nullopt;
  }

  std::int64_t first, last, upperMiddle, lowerMiddle, upperLast, lowerFirst;
};

// Paints raster rows from the arc's rows drawn on them. A 1-pixel pen paints
// the arc's runs; the 2-pixel pen's dots add the runs of the row below and
// one column to the left of each run, and its diagonal steps one more pixel
// on the lower row of the step: two columns left of the lower end when the
// step leans like '\', one column right of it when it leans like '/'.
class EllipseRows {
 public:
  EllipseRows(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen)
      : pen_(pen), brush_(brush), box_(box), lean_(widePen ? 1 : 0) {}

  // The arc's rows jFrom..jTo and the interior between them, walked up from
  // row jFrom - 1, each row needing its neighbours j - 1 and j + 1. Out of
  // line, so that the fuzzer's coverage can leave it out by its name.
  [[gnu::noinline]] void Walk(const HalfRows& rows, std::int64_t jFrom, std::int64_t jTo) const {
    ArcRowCursor cursor(box_.Width(), box_.Height(), std::max<std::int64_t>(jFrom - 1, 0));
    std::optional<ArcRow> inner, row = cursor.Row();
    if (jFrom > 0) {
      inner = row;
      cursor.Advance();
      row = cursor.Row();
    }
    cursor.Advance();
    std::optional<ArcRow> outer = cursor.Row();
    for (std::int64_t j = jFrom;; ++j) {
      if (const std::optional<std::int64_t> y = rows.Upper(j)) {
        // Below the upper middle row lies the lower half's row 0 or, when the
        // height is odd, its row 1.
        Upper(*y, row, j > 0 ? inner : (box_.Height() % 2 == 0 ? row : outer));
      }
      if (const std::optional<std::int64_t> y = rows.Lower(j)) Lower(*y, row, outer, j > 0 ? inner : std::nullopt);
      if (j == jTo) break;
      inner = row;
      row = outer;
      cursor.Advance();
      outer = cursor.Row();
    }
  }

 private:
  // A row of the upper half: `on` is the arc's row drawn on it, `below` the
  // one drawn on the row below; a diagonal step from `on` goes up and inwards.
  void Upper(std::int64_t y, const std::optional<ArcRow>& on, const std::optional<ArcRow>& below) const {
    Span right, left;
    Runs(on, below, right, left);
    if (lean_ != 0 && on && on->diagonalToNext) {
      right.Add(box_.right - 3 - on->last, box_.right - 2 - on->last);
      left.Add(box_.left + on->last + 1, box_.left + on->last + 2);
    }
    Paint(y, on, right, left);
  }

  // A row of the lower half; `inner` is the arc's row drawn on the row above
  // when that lies in the lower half too: a diagonal step from it comes down
  // and outwards into this row.
  void Lower(std::int64_t y, const std::optional<ArcRow>& on, const std::optional<ArcRow>& below,
             const std::optional<ArcRow>& inner) const {
    Span right, left;
    Runs(on, below, right, left);
    if (lean_ != 0 && inner && inner->diagonalToNext) {
      right.Add(box_.right - 1 - inner->last, box_.right - inner->last);
      left.Add(box_.left + inner->last - 1, box_.left + inner->last);
    }
    Paint(y, on, right, left);
  }

  void Runs(const std::optional<ArcRow>& on, const std::optional<ArcRow>& below, Span& right, Span& left) const {
    Run(on, right, left);
    if (lean_ != 0) Run(below, right, left);
  }

  void Run(const std::optional<ArcRow>& row, Span& right, Span& left) const {
    if (!row) return;
    right.Add(box_.right - 1 - row->last - lean_, box_.right - row->first);
    left.Add(box_.left + row->first - lean_, box_.left + row->last + 1);
  }

  // The interior runs between the arc's pixels; the part that the outline
  // covers next is left out.
  void Paint(std::int64_t y, const std::optional<ArcRow>& on, const Span& right, const Span& left) const {
    if (on) brush_.Row(y, left.to, right.from);
    pen_.Row(y, right.from, right.to);
    pen_.Row(y, left.from, left.to);
  }

  const SpanPainter& pen_;
  const SpanPainter& brush_;
  Box box_;
  std::int64_t lean_;
};

// The last of from..to at which `holds` is true, when it holds on a first part
// of them and on none after; from - 1 when it holds on none.
template <class Predicate>
std::int64_t LastHolding(std::int64_t from, std::int64_t to, const Predicate& holds) {
  while (from <= to) {
    const std::int64_t middle = from + (to - from) / 2;
    if (holds(middle)) {
      from = middle + 1;
    } else {
      to = middle - 1;
    }
  }
  return from - 1;
}

// The rows j of the quarter arc whose pixels may lie in the raster's
// columns, jFrom..jTo cut to their first part. Raster row j paints pieces of
// the arc's rows j - 1, j and j + 1 and the interior between them, so no
// column nearer the box's sides than row j - 1's entry: columns from
// left + entry - 1 (the 2-pixel pen's lean) to right - entry - 1. Entries grow
// with j and a row past the walk's end paints nothing, so once a row lies
// beside the raster every row above it does too.
std::int64_t LastRowReachingRaster(const QuarterArc& arc, const Box& box, std::int64_t width, std::int64_t jFrom,
                                   std::int64_t jTo) {
  const auto reaches = [&](std::int64_t j) {
    const std::optional<std::int64_t> entry = arc.EntryOf(std::max<std::int64_t>(j - 1, 0));
    return entry && box.left + *entry - 1 < width && box.right - *entry > 0;
  };
  return LastHolding(jFrom, jTo, reaches);
}

// The rows j from jFrom on, up to the one returned, that paint only the
// interior over every column of the raster: their outline pieces lie beside
// it on both sides. A row's pieces reach no further in than the last column of
// the arc's row j + 1 (or of row j where the arc ends below j + 1), and one
// column more where a diagonal step leans in; last columns grow with j.
std::int64_t LastRowCoveringRaster(const QuarterArc& arc, const Box& box, std::int64_t width, std::int64_t jFrom,
                                   std::int64_t jTo) {
  const auto covers = [&](std::int64_t j) {
    const std::optional<std::int64_t> entry = arc.EntryOf(j);
    if (!entry) return false;
    std::optional<std::int64_t> next;
    std::int64_t inmost = arc.RowOf(j, *entry, next).last;
    if (next && j + 1 <= arc.TopRow()) {
      std::optional<std::int64_t> unused;
      inmost = arc.RowOf(j + 1, *next, unused).last;
    }
    return box.left + inmost + 2 <= 0 && box.right - 3 - inmost >= width;
  };
  return LastHolding(jFrom, jTo, covers);
}

}  // namespace

// Raster rows up to the upper middle row draw the upper half's arc rows
// j = upperMiddle - y, the rows below it the lower half's j = y - lowerMiddle
// (the same middle row when the height is odd). Both ranges of j start at
// the middle when the visible rows hold rows of both halves, so one walk up
// the arc's rows serves both, each row needing its neighbours j - 1 and j + 1.
// A box wider than the raster may show only its interior on some of those
// rows and nothing on others; those rows are found by a search over the arc's
// rows in closed form, and not walked.
void Ellipse(const SpanPainter& pen, const SpanPainter& brush, const Box& box, bool widePen) {
  if (DrawnWithoutArc(pen, box, widePen)) return;
  const std::int64_t first = std::max<std::int64_t>(box.top - (widePen ? 1 : 0), 0);
  const std::int64_t last = std::min(box.bottom, pen.Height()) - 1;
  if (first > last) return;
  const HalfRows rows(box, first, last);
  std::int64_t jFrom = INT64_MAX, jTo = INT64_MIN;
  if (first <= rows.upperLast) {
    jFrom = rows.upperMiddle - rows.upperLast;
    jTo = rows.upperMiddle - first;
  }
  if (rows.lowerFirst <= last) {
    jFrom = std::min(jFrom, rows.lowerFirst - rows.lowerMiddle);
    jTo = std::max(jTo, last - rows.lowerMiddle);
  }
  if (box.Width() > pen.Width()) {
    const QuarterArc arc(box.Width(), box.Height());
    jTo = LastRowReachingRaster(arc, box, pen.Width(), jFrom, jTo);
    const std::int64_t covered = LastRowCoveringRaster(arc, box, pen.Width(), jFrom, jTo);
    if (jFrom <= covered) {
      // Whole rows of interior, one block in each half.
      brush.Block(0, std::max(first, rows.upperMiddle - covered), pen.Width(),
                  std::min(rows.upperLast, rows.upperMiddle - jFrom) + 1);
      brush.Block(0, std::max(rows.lowerFirst, rows.lowerMiddle + jFrom), pen.Width(),
                  std::min(last, rows.lowerMiddle + covered) + 1);
      jFrom = covered + 1;
    }
    if (jFrom > jTo) return;
  }
  EllipseRows(pen, brush, box, widePen).Walk(rows, jFrom, jTo);
}

}  // namespace crystal::raster::detail

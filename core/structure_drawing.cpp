#include "core/structure_drawing.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>
#include <utility>

#include "core/arith.h"
#include "core/commands.h"
#include "core/projection.h"
#include "plotarea/bitmap_font.h"

namespace crystal {
namespace {

constexpr std::int32_t kAtomPenWidth = 2;
constexpr std::int32_t kOutlinePenWidth = 1;
constexpr TColor kOutlineColor = clBlack;
constexpr TColor kCopyRingColor = clBlue;

// The legend: a disc and the symbol a row, from the top-left corner down;
// the discs ringed thinly, which leaves their colour room at this size, and
// the capitals' seven rows level with the disc's middle.
constexpr std::int32_t kLegendLeft = 8, kLegendTop = 8;
constexpr std::int32_t kLegendDisc = 11, kLegendPenWidth = 1, kLegendGap = 4, kLegendRowHeight = 14;
constexpr std::int32_t kLegendTextDrop = (kLegendDisc - font::kBaseline) / 2;

// Each channel halfway towards black, or towards white.
constexpr TColor Darker(TColor c) { return (c >> 1) & 0x7F7F7Fu; }
constexpr TColor Paler(TColor c) { return c + (((0xFFFFFFu - c) >> 1) & 0x7F7F7Fu); }

// The low 32 bits, as the file's boxes are formed.
std::int32_t Low32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

double Along(const Vector3& v, std::size_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A shift of the cell, in ångström, at extended precision.
struct Shift {
  Extended x = 0, y = 0, z = 0;
};

// Stores the scaled place of `at` moved by `shift`, as the file's command
// stores an atom's, and projects it.
TPoint ProjectShifted(PlotState& s, const Vector3& at, const Shift& shift) {
  s.ScaledX = StoreDouble(Mul(Add(at.x, shift.x), s.Scale));
  s.ScaledY = StoreDouble(Mul(Add(at.y, shift.y), s.Scale));
  s.ScaledZ = StoreDouble(Mul(Add(at.z, shift.z), s.Scale));
  return TPoint{ScreenX(s, s.ScaledX), ScreenY(s, s.ScaledY)};
}

// The far end of the axis along `edge`, 350 pixels of the scaled space from
// the plot origin. Placed by the view's plain formula, x = 336 + Y cos Beta
// - X sin Beta and y = 316 + X cos Beta + Y sin Beta - Z, rather than by
// ScreenX and ScreenY, whose radius is 0 at X = 0: they would fold an edge
// in the yz plane, such as a cubic cell's b, onto the vertical axis.
TPoint AxisEnd(const PlotState& s, const Vector3& edge) {
  const double length = std::hypot(edge.x, edge.y, edge.z);
  if (!(length > 0)) return TPoint{kOriginX, kOriginY};
  const Extended X = edge.x / length * kAxisLength, Y = edge.y / length * kAxisLength;
  const Extended Z = edge.z / length * kAxisLength;
  const Extended cosBeta = Cos(s.Beta), sinBeta = Sin(s.Beta);
  return TPoint{RoundLow32(Add(Sub(Mul(Y, cosBeta), Mul(X, sinBeta)), kOriginX)),
                RoundLow32(Sub(Add(Add(Mul(X, cosBeta), Mul(Y, sinBeta)), kOriginY), Z))};
}

// The diameter of an element's disc: AtomSize for the largest element, else
// AtomSize times its radius over the largest, rounded to the nearest pixel
// (halves to even), at least one pixel across (of AtomSize's sign).
std::int32_t DiameterOf(std::int32_t atomSize, double radius, double largest) {
  if (radius == largest) return atomSize;
  const std::int64_t rounded = RoundInt64(Mul(atomSize, Div(radius, largest)));
  if (atomSize > 0) return static_cast<std::int32_t>(std::max<std::int64_t>(rounded, 1));
  if (atomSize < 0) return static_cast<std::int32_t>(std::min<std::int64_t>(rounded, -1));
  return 0;
}

enum class AtomLook : std::uint8_t { Cell, Copy };

// An atom's disc: the cell's own in its element's colour with a darker ring,
// a copy paler with a blue ring; its middle where the largest element's
// disc would have its middle, the box's corner being the projected place.
void DrawAtom(PlotState& state, TCanvas& canvas, const Vector3& at, const Shift& shift, TColor color,
              std::int64_t diameter, AtomLook look) {
  const TPoint corner = ProjectShifted(state, at, shift);
  canvas.Pen().SetWidth(kAtomPenWidth);
  canvas.Pen().SetColor(look == AtomLook::Cell ? Darker(color) : kCopyRingColor);
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Brush().SetColor(look == AtomLook::Cell ? color : Paler(color));
  const std::int64_t inset = (std::int64_t{state.AtomSize} - diameter) / 2;
  const std::int32_t left = Low32(corner.X + inset), top = Low32(corner.Y + inset);
  canvas.Ellipse(left, top, Low32(std::int64_t{left} + diameter), Low32(std::int64_t{top} + diameter));
}

// The surface's brush goes back to white when a drawing ends, on every path:
// the coordinate file's atoms are white inside.
class WhiteBrushAfterwards {
 public:
  explicit WhiteBrushAfterwards(TCanvas& canvas) : canvas_(&canvas) {}
  ~WhiteBrushAfterwards() { canvas_->Brush().SetColor(clWhite); }
  WhiteBrushAfterwards(const WhiteBrushAfterwards&) = delete;
  WhiteBrushAfterwards& operator=(const WhiteBrushAfterwards&) = delete;

 private:
  TCanvas* canvas_;
};

}  // namespace

// What a command works out from the stored view before it draws an atom.
struct StructureDrawing::View {
  std::vector<std::int32_t> diameters;  // of each element, in pixels
  // Each atom's depth before scaling, X cos Beta + Y sin Beta, and each
  // edge's; a drawn point's depth is Scale times its own.
  std::vector<Extended> atomDepths;
  std::array<Extended, 3> edgeDepths{};
  Extended scale = 0;
  std::vector<std::size_t> order;  // the cell's atoms, farthest first

  // The depth of an atom shifted by `passes` edges `edge`, as drawn.
  [[nodiscard]] Extended DepthOf(std::size_t atom, std::size_t edge, int passes) const {
    const Extended depth = scale * (atomDepths[atom] + passes * edgeDepths[edge]);
    return std::isnan(depth) ? 0 : depth;
  }
};

StructureDrawing::StructureDrawing(std::shared_ptr<const Structure> structure) : structure_(std::move(structure)) {
  const std::vector<StructureAtom>& atoms = structure_->atoms;
  // An element is its table entry, or, when unknown, its symbol.
  const auto symbolOf = [](const ElementLook& look, const StructureAtom& atom) {
    if (look.atomicNumber != 0) return std::string(look.symbol);
    return atom.element.empty() ? std::string("?") : atom.element;
  };
  const auto find = [this](const ElementLook& look, const std::string& symbol) {
    return std::find_if(elements_.begin(), elements_.end(),
                        [&](const DrawnElement& e) { return e.look == &look && e.symbol == symbol; });
  };
  for (const StructureAtom& atom : atoms) {
    const ElementLook& look = LookOfElement(atom.atomicNumber, atom.element);
    std::string symbol = symbolOf(look, atom);
    if (find(look, symbol) == elements_.end()) elements_.push_back({&look, std::move(symbol)});
  }
  // By atomic number, the unknown ones last in the order they first appear.
  std::stable_sort(elements_.begin(), elements_.end(), [](const DrawnElement& a, const DrawnElement& b) {
    const auto rank = [](const DrawnElement& e) {
      return e.look->atomicNumber == 0 ? kElementCount + 1 : e.look->atomicNumber;
    };
    return rank(a) < rank(b);
  });
  elementOf_.reserve(atoms.size());
  for (const StructureAtom& atom : atoms) {
    const ElementLook& look = LookOfElement(atom.atomicNumber, atom.element);
    elementOf_.push_back(static_cast<std::size_t>(find(look, symbolOf(look, atom)) - elements_.begin()));
  }
  for (const DrawnElement& e : elements_) largestRadius_ = std::max(largestRadius_, e.look->radius);

  // An atom at 0 along an edge with a twin at 1: the same element at the
  // same other two coordinates.
  for (std::size_t edge = 0; edge < twinAtOne_.size(); ++edge) {
    using Place = std::tuple<std::size_t, double, double>;
    const auto placeOf = [&](std::size_t i) {
      const Vector3& f = atoms[i].fractional;
      return Place{elementOf_[i], Along(f, (edge + 1) % 3), Along(f, (edge + 2) % 3)};
    };
    std::vector<Place> atOne;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
      if (Along(atoms[i].fractional, edge) == 1) atOne.push_back(placeOf(i));
    }
    std::sort(atOne.begin(), atOne.end());
    std::vector<bool>& twins = twinAtOne_[edge];
    twins.resize(atoms.size());
    for (std::size_t i = 0; i < atoms.size(); ++i) {
      twins[i] = Along(atoms[i].fractional, edge) == 0 && std::binary_search(atOne.begin(), atOne.end(), placeOf(i));
    }
  }
}

StructureDrawing::View StructureDrawing::ViewOf(const PlotState& state) const {
  View view;
  for (const DrawnElement& e : elements_) {
    view.diameters.push_back(DiameterOf(state.AtomSize, e.look->radius, largestRadius_));
  }
  const Extended cosBeta = Cos(state.Beta), sinBeta = Sin(state.Beta);
  const auto depth = [&](const Vector3& v) { return v.x * cosBeta + v.y * sinBeta; };
  view.scale = state.Scale;
  for (const StructureAtom& atom : structure_->atoms) view.atomDepths.push_back(depth(atom.cartesian));
  for (std::size_t edge = 0; edge < 3; ++edge) view.edgeDepths[edge] = depth(structure_->edges[edge]);
  view.order.resize(structure_->atoms.size());
  for (std::size_t i = 0; i < view.order.size(); ++i) view.order[i] = i;
  std::stable_sort(view.order.begin(), view.order.end(),
                   [&](std::size_t a, std::size_t b) { return view.DepthOf(a, 0, 0) < view.DepthOf(b, 0, 0); });
  return view;
}

void StructureDrawing::DrawCell(PlotState& state, PlotArea& area) const {
  TCanvas& canvas = area.Canvas();
  const WhiteBrushAfterwards whiteBrush(canvas);
  DrawAxes(state, canvas);
  DrawOutline(state, canvas);
  const View view = ViewOf(state);
  for (const std::size_t atom : view.order) {
    const std::size_t element = elementOf_[atom];
    DrawAtom(state, canvas, structure_->atoms[atom].cartesian, Shift{}, elements_[element].look->color,
             view.diameters[element], AtomLook::Cell);
  }
  DrawLegend(canvas);
}

void StructureDrawing::DrawCopies(PlotState& state, PlotArea& area) const {
  TCanvas& canvas = area.Canvas();
  const WhiteBrushAfterwards whiteBrush(canvas);
  const View view = ViewOf(state);

  // The runs in the order that settles ties: the passes along a, b and c,
  // then the cell. Each run takes the cell's atoms in the cell's order,
  // which a shift keeps, so one merge of the runs orders all of them.
  struct Run {
    std::size_t edge;
    int passes;  // 0: the cell itself
  };
  std::vector<Run> runs;
  for (std::size_t edge = 0; edge < 3; ++edge) {
    for (int pass = 1; pass <= kPassesPerAxis; ++pass) runs.push_back({edge, pass});
  }
  runs.push_back({0, 0});
  const auto skips = [&](const Run& run, std::size_t position) {
    return run.passes != 0 && twinAtOne_[run.edge][view.order[position]];
  };
  const auto firstFrom = [&](const Run& run, std::size_t position) {
    while (position < view.order.size() && skips(run, position)) ++position;
    return position;
  };

  struct Next {
    Extended depth;
    std::size_t run, position;
    // The heap's top is the farthest, then the earliest run.
    bool operator<(const Next& other) const { return depth != other.depth ? depth > other.depth : run > other.run; }
  };
  std::priority_queue<Next> heads;
  const auto push = [&](std::size_t run, std::size_t position) {
    position = firstFrom(runs[run], position);
    if (position < view.order.size()) {
      heads.push({view.DepthOf(view.order[position], runs[run].edge, runs[run].passes), run, position});
    }
  };
  for (std::size_t run = 0; run < runs.size(); ++run) push(run, 0);
  while (!heads.empty()) {
    const Next next = heads.top();
    heads.pop();
    const Run& run = runs[next.run];
    const Vector3& edge = structure_->edges[run.edge];
    const Shift shift{Mul(run.passes, edge.x), Mul(run.passes, edge.y), Mul(run.passes, edge.z)};
    const std::size_t atom = view.order[next.position], element = elementOf_[atom];
    DrawAtom(state, canvas, structure_->atoms[atom].cartesian, shift, elements_[element].look->color,
             view.diameters[element], run.passes == 0 ? AtomLook::Cell : AtomLook::Copy);
    push(next.run, next.position + 1);
  }
  DrawLegend(canvas);
}

void StructureDrawing::DrawAxes(const PlotState& state, TCanvas& canvas) const {
  canvas.Pen().SetWidth(kAtomPenWidth);
  canvas.Pen().SetColor(clGray);
  for (const Vector3& edge : structure_->edges) {
    const TPoint end = AxisEnd(state, edge);
    canvas.MoveTo(kOriginX, kOriginY);
    canvas.LineTo(end.X, end.Y);
  }
}

void StructureDrawing::DrawOutline(PlotState& state, TCanvas& canvas) const {
  // Corner i is the sum of the edges that bits 0, 1 and 2 of i choose.
  std::array<TPoint, 8> corners;
  const std::int64_t middle = state.AtomSize / 2;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Shift toCorner;
    for (std::size_t bit = 0; bit < 3; ++bit) {
      if ((i >> bit & 1) == 0) continue;
      const Vector3& edge = structure_->edges[bit];
      toCorner = Shift{Add(toCorner.x, edge.x), Add(toCorner.y, edge.y), Add(toCorner.z, edge.z)};
    }
    const TPoint p = ProjectShifted(state, Vector3{}, toCorner);
    corners[i] = TPoint{Low32(p.X + middle), Low32(p.Y + middle)};
  }
  canvas.Pen().SetWidth(kOutlinePenWidth);
  canvas.Pen().SetColor(kOutlineColor);
  for (std::size_t bit = 0; bit < 3; ++bit) {
    for (std::size_t from = 0; from < corners.size(); ++from) {
      if ((from >> bit & 1) != 0) continue;
      const TPoint start = corners[from], end = corners[from | std::size_t{1} << bit];
      canvas.MoveTo(start.X, start.Y);
      canvas.LineTo(end.X, end.Y);
    }
  }
}

void StructureDrawing::DrawLegend(TCanvas& canvas) const {
  std::int32_t top = kLegendTop;
  for (const DrawnElement& e : elements_) {
    canvas.Pen().SetWidth(kLegendPenWidth);
    canvas.Pen().SetColor(Darker(e.look->color));
    canvas.Brush().SetColor(e.look->color);
    canvas.Ellipse(kLegendLeft, top, kLegendLeft + kLegendDisc, top + kLegendDisc);
    canvas.Pen().SetColor(clBlack);
    canvas.TextOut(kLegendLeft + kLegendDisc + kLegendGap, top + kLegendTextDrop, e.symbol);
    top += kLegendRowHeight;
  }
}

}  // namespace crystal

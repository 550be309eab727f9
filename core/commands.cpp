// How a click becomes pixels: the window hands a command its inputs; the
// command stores into the plot state step by step, asks the projection for
// each atom's box and draws into the plot area's surface. Nothing here
// catches an error: it ends the command where it arises, and what was drawn
// and stored before it stays.
#include "core/commands.h"

#include <utility>

#include "core/arith.h"
#include "core/projection.h"
#include "core/x87_mode.h"

namespace crystal {
namespace {

constexpr std::int32_t kPenWidth = 2;
constexpr Extended kShift = 100;  // file units, one cell

// The copies command's blocks, in order: the table column that is shifted
// and the work copy that receives it.
struct ShiftedAxis {
  AtomArray PlotState::*table;
  AtomArray PlotState::*work;
};
constexpr ShiftedAxis kBlocks[] = {
    {&PlotState::x, &PlotState::x1},
    {&PlotState::y, &PlotState::y1},
    {&PlotState::z, &PlotState::z1},
};

}  // namespace

Plotter::Plotter(PlotArea& area, CoordinateFile file) : area_(&area), file_(std::move(file)) {}

void Plotter::AxesAndCrystal(const AxesInputs& in) {
  const CommandX87Mode mode;
  // The client size is read before the surface is requested.
  area_->Canvas().FillRect(TRect{0, 0, in.clientWidth, in.clientHeight});

  const double alphaDegrees = StoreViewParameters(state_, in.texts);
  taken_ = TakenView{alphaDegrees, state_.Alpha, state_.Beta, state_.Scale, state_.AtomSize};

  if (structure_) {
    structure_->DrawCell(state_, *area_);
  } else {
    DrawFileCell();
  }
}

void Plotter::DrawFileCell() {
  area_->Canvas().Pen().SetWidth(kPenWidth);
  area_->Canvas().Pen().SetColor(clGray);
  area_->Canvas().MoveTo(kOriginX, 0);
  area_->Canvas().LineTo(kOriginX, kOriginY);
  area_->Canvas().MoveTo(kOriginX, kOriginY);
  area_->Canvas().LineTo(XAxisEndX(state_), XAxisEndY(state_));
  area_->Canvas().MoveTo(kOriginX, kOriginY);
  area_->Canvas().LineTo(YAxisEndX(state_), YAxisEndY(state_));

  file_.ReadInto(state_);
  for (int i = 1; i <= kAtomCount; ++i) DrawAtom(clRed, state_.x[i], state_.y[i], state_.z[i]);
}

void Plotter::TranslatedCopies() {
  const CommandX87Mode mode;
  if (structure_) {
    structure_->DrawCopies(state_, *area_);
  } else {
    DrawFileCopies();
  }
}

void Plotter::DrawFileCopies() {
  // Each block starts again from the file; every pass adds its shift to the
  // coordinates that the previous pass copied back into the table.
  for (const ShiftedAxis& axis : kBlocks) {
    file_.ReadInto(state_);
    for (int pass = 0; pass < kPassesPerAxis; ++pass) {
      state_.x1 = state_.x;
      state_.y1 = state_.y;
      state_.z1 = state_.z;
      for (int i = 1; i <= kAtomCount; ++i) {
        (state_.*axis.work)[i] = StoreDouble(Add((state_.*axis.table)[i], kShift));
      }
      state_.x = state_.x1;
      state_.y = state_.y1;
      state_.z = state_.z1;
      for (int i = 1; i <= kAtomCount; ++i) DrawAtom(clBlue, state_.x1[i], state_.y1[i], state_.z1[i]);
    }
  }
}

void Plotter::UseFile(CoordinateFile file) {
  file_ = std::move(file);
  structure_.reset();
}

void Plotter::UseStructure(std::shared_ptr<const Structure> structure) {
  if (structure) {
    structure_.emplace(std::move(structure));
  } else {
    structure_.reset();
  }
}

const Structure* Plotter::DrawnStructure() const noexcept { return structure_ ? &structure_->Drawn() : nullptr; }

void Plotter::DrawAtom(TColor color, double X, double Y, double Z) {
  state_.ScaledX = StoreDouble(Mul(X, state_.Scale));
  state_.ScaledY = StoreDouble(Mul(Y, state_.Scale));
  state_.ScaledZ = StoreDouble(Mul(Z, state_.Scale));
  area_->Canvas().Pen().SetWidth(kPenWidth);
  area_->Canvas().Pen().SetColor(color);
  area_->Canvas().Pen().SetStyle(TPenStyle::psSolid);
  const std::int32_t sx = ScreenX(state_, state_.ScaledX);
  const std::int32_t sy = ScreenY(state_, state_.ScaledY);
  const auto size = static_cast<std::uint32_t>(state_.AtomSize);
  // 32-bit additions that wrap around, as the box's corners are formed.
  area_->Canvas().Ellipse(sx, sy, static_cast<std::int32_t>(static_cast<std::uint32_t>(sx) + size),
                          static_cast<std::int32_t>(static_cast<std::uint32_t>(sy) + size));
}

}  // namespace crystal

/*
 * Each drawing call tells the observers first, then draws and sets the changed mark. MoveTo
 * touches no pixels: it only sets the position that the next LineTo starts from and then replaces
 * with its own end. The raster and its canvas are made together on first request and reused.
 */
#include "plotarea/plot_area.h"

#include <new>
#include <stdexcept>

#include "plotarea/rasterizer.h"

namespace crystal {

void TCanvas::Notify(const DrawCall::Op& op) const {
  const DrawCall call{op, pen_, brush_};
  for (CallObserver* observer : *observers_) observer->OnCall(call);
}

bool TCanvas::TakeChanged() noexcept {
  const bool was = changed_;
  changed_ = false;
  return was;
}

void TCanvas::FillRect(const TRect& r) {
  Notify(DrawCall::FillRect{r});
  raster::FillRect(*raster_, r, ToRgb32(clWhite));
  changed_ = true;
}

void TCanvas::MoveTo(std::int32_t X, std::int32_t Y) {
  Notify(DrawCall::MoveTo{TPoint{X, Y}});
  penPos_ = TPoint{X, Y};
}

void TCanvas::LineTo(std::int32_t X, std::int32_t Y) {
  const TPoint to{X, Y};
  // The call is reported while penPos_ still holds the line's start, so observers get both ends.
  Notify(DrawCall::LineTo{penPos_, to});
  raster::Line(*raster_, penPos_, to, pen_);
  penPos_ = to;
  changed_ = true;
}

void TCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  const TRect box{X1, Y1, X2, Y2};
  Notify(DrawCall::Ellipse{box});
  raster::Ellipse(*raster_, box, pen_, ToRgb32(brush_.Color()));
  changed_ = true;
}

void TCanvas::TextOut(std::int32_t X, std::int32_t Y, std::string_view text) {
  const TPoint at{X, Y};
  Notify(DrawCall::TextOut{at, std::string(text)});
  raster::Text(*raster_, at, text, ToRgb32(pen_.Color()));
  changed_ = true;
}

PlotArea::PlotArea(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

TCanvas& PlotArea::Canvas() {
  if (!canvas_) {
    try {
      // The raster stays local until the canvas exists, so a failed allocation leaves both members
      // null and a later request tries again. Moving the pointer leaves the canvas's reference to
      // the raster valid.
      auto raster = std::make_unique<Raster>(width_, height_);
      canvas_ = std::make_unique<TCanvas>(*raster, observers_);
      raster_ = std::move(raster);
    } catch (const std::bad_alloc&) {
      throw OutOfResourcesError();
    } catch (const std::length_error&) {
      throw OutOfResourcesError();
    }
    // A fresh raster counts as a change, so its white surface is reported before anything is
    // drawn.
    canvas_->MarkChanged();
  }
  return *canvas_;
}

void PlotArea::AddObserver(CallObserver& observer) { observers_.push_back(&observer); }

}  // namespace crystal

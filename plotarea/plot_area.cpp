#include "plot_area.h"

#include <new>

#include "rasterizer.h"

namespace crystal {

void TPen::SetWidth(std::int32_t width) noexcept {
  if (width >= 0) width_ = width;
}

Raster::Raster(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ToRgb32(clWhite)) {}

std::uint32_t Raster::Pixel(std::int32_t x, std::int32_t y) const {
  return pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x));
}

void TCanvas::Notify(DrawCall::Op op, const TRect& box) {
  if (observer_ != nullptr) observer_->OnCall(DrawCall{op, box, pen_});
}

bool TCanvas::TakeChanged() noexcept {
  const bool was = changed_;
  changed_ = false;
  return was;
}

void TCanvas::FillRect(const TRect& r) {
  Notify(DrawCall::Op::FillRect, r);
  raster::FillRect(*raster_, r, ToRgb32(clWhite));
  changed_ = true;
}

void TCanvas::MoveTo(std::int32_t X, std::int32_t Y) {
  Notify(DrawCall::Op::MoveTo, TRect{X, Y, X, Y});
  penPos_ = TPoint{X, Y};
}

void TCanvas::LineTo(std::int32_t X, std::int32_t Y) {
  Notify(DrawCall::Op::LineTo, TRect{X, Y, X, Y});
  raster::Line(*raster_, penPos_, TPoint{X, Y}, pen_);
  penPos_ = TPoint{X, Y};
  changed_ = true;
}

void TCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  const TRect box{X1, Y1, X2, Y2};
  Notify(DrawCall::Op::Ellipse, box);
  raster::Ellipse(*raster_, box, pen_, ToRgb32(clWhite));
  changed_ = true;
}

PlotArea::PlotArea(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

TCanvas& PlotArea::Canvas() {
  if (!canvas_) {
    try {
      auto raster = std::make_unique<Raster>(width_, height_);
      canvas_ = std::make_unique<TCanvas>(*raster);
      raster_ = std::move(raster);
    } catch (const std::bad_alloc&) {
      throw OutOfResourcesError();
    } catch (const std::length_error&) {
      throw OutOfResourcesError();
    }
    canvas_->SetObserver(observer_);
    canvas_->MarkChanged();
  }
  return *canvas_;
}

void PlotArea::SetObserver(CallObserver* observer) noexcept {
  observer_ = observer;
  if (canvas_) canvas_->SetObserver(observer);
}

}  // namespace crystal

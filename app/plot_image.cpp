/*
 * Copies the part of the raster that a paint event exposes to the widget, pixel for pixel.
 */
#include "app/plot_image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cstddef>

namespace crystal {

PlotImage::PlotImage(const PlotArea& area, QWidget* parent) : QWidget(parent), area_(&area) {}

void PlotImage::paintEvent(QPaintEvent* event) {
  const Raster* raster = area_->Picture();
  if (raster == nullptr) return;
  const QRect exposed = event->rect() & QRect(0, 0, raster->Width(), raster->Height());
  if (exposed.isEmpty()) return;
  // A view of the exposed part of the raster's own pixels, without a copy.
  const qsizetype rowBytes = static_cast<qsizetype>(raster->Width()) * 4;
  // The pointer counts pixels, the row step bytes: in a raster 600 wide, an exposed corner at (10,
  // 2) starts at pixel 1210, and each row still steps 2400 bytes.
  const auto* first = reinterpret_cast<const uchar*>(
      raster->Data() + static_cast<std::ptrdiff_t>(exposed.y()) * raster->Width() + exposed.x());
  const QImage view(first, exposed.width(), exposed.height(), rowBytes, QImage::Format_RGB32);
  QPainter(this).drawImage(exposed.topLeft(), view);
}

}  // namespace crystal

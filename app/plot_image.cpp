#include "plot_image.h"

#include <QImage>
#include <QPainter>

namespace crystal {

PlotImage::PlotImage(PlotArea& area, QWidget* parent) : QWidget(parent), area_(&area) {}

void PlotImage::ShowNewDrawing() {
  // Canvas() is only asked once the raster exists: asking makes it.
  if (area_->Picture() != nullptr && area_->Canvas().TakeChanged()) update();
}

void PlotImage::paintEvent(QPaintEvent* /*event*/) {
  const Raster* raster = area_->Picture();
  if (raster == nullptr) return;
  // A view of the raster's own pixels, not a copy; it lives for this paint only.
  const QImage view(reinterpret_cast<const uchar*>(raster->Data()), raster->Width(), raster->Height(),
                    static_cast<qsizetype>(raster->Width()) * 4, QImage::Format_RGB32);
  QPainter(this).drawImage(0, 0, view);
}

}  // namespace crystal

// Image1: shows the plot area's raster at its own size from its top-left
// corner. It owns nothing; before the raster exists it paints nothing, so the
// window's background shows through, without a frame.
#pragma once

#include <QWidget>

#include "plot_area.h"

namespace crystal {

class PlotImage final : public QWidget {
 public:
  PlotImage(PlotArea& area, QWidget* parent);

  // Called once after each command: schedules one repaint if the command
  // changed the raster.
  void ShowNewDrawing();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PlotArea* area_;
};

}  // namespace crystal

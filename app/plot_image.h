// Image1: shows the plot area's raster at its own size from its top-left
// corner. It owns nothing; before the raster exists it paints nothing, so the
// window's background shows through, without a frame.
#pragma once

#include <QWidget>

#include "plotarea/plot_area.h"

namespace crystal {

class PlotImage final : public QWidget {
 public:
  PlotImage(const PlotArea& area, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PlotArea* area_;
};

}  // namespace crystal

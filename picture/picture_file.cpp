#include "picture_file.h"

namespace crystal {

std::string PictureBytes(PictureFormat format, const PlotArea& area, const FigureLog& figures) {
  if (format == PictureFormat::Svg) return figures.ToSvg();
  if (const Raster* raster = area.Picture()) return EncodePng(*raster);
  return EncodePng(Raster(area.Width(), area.Height()));
}

}  // namespace crystal

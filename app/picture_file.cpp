#include "picture_file.h"

#include <QBuffer>
#include <QSaveFile>
#include <cstring>
#include <string>

namespace crystal {

QImage RasterImage(const PlotArea& area) {
  QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
  if (const Raster* raster = area.Picture()) {
    std::memcpy(image.bits(), raster->Data(), static_cast<std::size_t>(image.sizeInBytes()));
  } else {
    image.fill(Qt::white);
  }
  return image;
}

QByteArray PictureBytes(PictureFormat format, const PlotArea& area, const FigureLog& figures) {
  if (format == PictureFormat::Svg) {
    const std::string svg = figures.ToSvg();
    return {svg.data(), static_cast<qsizetype>(svg.size())};
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  RasterImage(area).save(&buffer, "PNG");
  return png;
}

std::optional<WriteFailure> WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // The explicit flush catches a failure of the buffered last part (a full
  // disk) before the commit, which would otherwise put the short file in place.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit()) {
    return std::nullopt;
  }
  // An uncommitted file removes its temporary copy when it goes.
  return WriteFailure{file.error(), file.errorString()};
}

}  // namespace crystal

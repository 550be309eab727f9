// The plot area's picture as a file: the raster as PNG, or the vector copy of
// the figures as SVG. The window's save item and the renderer write through
// here, so both give the same files.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QImage>
#include <QString>
#include <optional>

#include "plot_area.h"
#include "svg.h"

namespace crystal {

enum class PictureFormat { Png, Svg };

// The raster as it stands; white, as the area starts, before any drawing.
[[nodiscard]] QImage RasterImage(const PlotArea& area);

// The file's bytes: the raster for PNG, the figures since the last clearing
// for SVG.
[[nodiscard]] QByteArray PictureBytes(PictureFormat format, const PlotArea& area, const FigureLog& figures);

struct WriteFailure {
  QFileDevice::FileError error = QFileDevice::NoError;
  QString detail;  // the system's words, untranslated
};

// Writes `bytes` to a temporary file beside `path` and renames it into
// place, so that a failure leaves whatever was at `path` untouched and no
// part of the new file behind.
[[nodiscard]] std::optional<WriteFailure> WriteWhole(const QString& path, const QByteArray& bytes);

}  // namespace crystal

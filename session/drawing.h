// What the commands draw on, for the window and the renderer alike: the plot
// area, the figure log that follows it for the SVG copy, and the plotter
// that draws into the area from the coordinate file. Built here only, so the
// window's and the renderer's pictures come out of the same pieces.
#pragma once

#include <filesystem>
#include <optional>

#include "core/commands.h"
#include "core/coordinate_file.h"
#include "form/form.h"
#include "picture/picture_file.h"
#include "plotarea/plot_area.h"
#include "plotarea/svg.h"

namespace crystal::session {

class Drawing {
 public:
  // A plot area of `size` pixels; the commands read `file`.
  Drawing(form::Size size, CoordinateFile file);
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  [[nodiscard]] PlotArea& Area() noexcept { return area_; }
  [[nodiscard]] const PlotArea& Area() const noexcept { return area_; }
  // The figures since the last clearing.
  [[nodiscard]] const FigureLog& Figures() const noexcept { return figures_; }
  [[nodiscard]] Plotter& Commands() noexcept { return plotter_; }
  [[nodiscard]] const Plotter& Commands() const noexcept { return plotter_; }

  // Writes the picture as `format` made with `options`, whole or not at all:
  // a failure leaves whatever was at `path` and is returned.
  [[nodiscard]] std::optional<WriteFailure> Write(const std::filesystem::path& path, PictureFormat format,
                                                  const PictureOptions& options) const;

 private:
  PlotArea area_;
  FigureLog figures_;
  Plotter plotter_;
};

}  // namespace crystal::session

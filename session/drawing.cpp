/*
 * Joins the plot area, figure log and plotter: area_ must be declared before plotter_, which is
 * built from it, and the log subscribes before any command can draw.
 */
#include "session/drawing.h"

#include <utility>

namespace crystal::session {

Drawing::Drawing(form::Size size, CoordinateFile file)
    : area_(size.Width, size.Height), figures_(size.Width, size.Height), plotter_(area_, std::move(file)) {
  area_.AddObserver(figures_);
}

std::optional<WriteFailure> Drawing::Write(const std::filesystem::path& path, PictureFormat format,
                                           const PictureOptions& options) const {
  return WriteWhole(path, PictureBytes(format, area_, figures_, options));
}

}  // namespace crystal::session

// The two drawing commands, as the window's buttons run them. Each runs from
// its first step to its last or stops at the first error, which it passes on
// to the caller: what was drawn and stored before stays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/coordinate_file.h"
#include "core/parameters.h"
#include "core/plot_state.h"
#include "core/structure.h"
#include "core/structure_drawing.h"
#include "plotarea/plot_area.h"

namespace crystal {

// The window's client area as designed, before the user resizes it.
inline constexpr std::int32_t kDesignedClientWidth = 956, kDesignedClientHeight = 609;

// The translated-copies command shifts the cell along X, then Y, then Z, in
// this many passes along each, drawing every atom once a pass.
inline constexpr int kPassesPerAxis = 11;

// What the axes-and-crystal command reads from the window at the click.
struct AxesInputs {
  std::int32_t clientWidth = 0;
  std::int32_t clientHeight = 0;
  ParameterTexts texts;
};

// The view parameters as an axes-and-crystal command took them, recorded once
// it had stored all of them.
struct TakenView {
  double alphaDegrees = 0;
  double alpha = 0;  // radians
  double beta = 0;   // radians
  double scale = 0;
  std::int32_t atomSize = 0;
};

class Plotter {
 public:
  Plotter(PlotArea& area, CoordinateFile file);

  // Clears the area, stores the view parameters, draws the grey axes, reads
  // the file and draws its 18 atoms in red (Button1Click); with a structure
  // in use, draws it instead of reading the file.
  void AxesAndCrystal(const AxesInputs& in);

  // Draws 594 blue copies of the cell shifted along X, Y and Z with the view
  // parameters the last axes-and-crystal command stored (Button2Click); with
  // a structure in use, its copies along a, b and c.
  void TranslatedCopies();

  [[nodiscard]] const PlotState& State() const noexcept { return state_; }
  // Of the last axes-and-crystal command that stored every view parameter;
  // empty before the first. A command that fails earlier leaves it as it was.
  [[nodiscard]] const std::optional<TakenView>& Taken() const noexcept { return taken_; }
  [[nodiscard]] const CoordinateFile& File() const noexcept { return file_; }
  // The commands read `file` from now on, and no structure; what they drew
  // and stored stays.
  void UseFile(CoordinateFile file);

  // The commands draw `structure` in place of the coordinate file's cell
  // from now on, until UseFile: Button1 draws the axes along its cell's
  // edges, the cell's outline and its atoms, Button2 the copies along a, b
  // and c (structure_drawing.h tells how). Null goes back to the coordinate
  // file.
  void UseStructure(std::shared_ptr<const Structure> structure);
  // The structure the commands draw; null while they read the coordinate file.
  [[nodiscard]] const Structure* DrawnStructure() const noexcept;

 private:
  void DrawAtom(TColor color, double X, double Y, double Z);
  void DrawFileCell();
  void DrawFileCopies();

  PlotState state_;
  std::optional<TakenView> taken_;
  PlotArea* area_;
  CoordinateFile file_;
  std::optional<StructureDrawing> structure_;
};

}  // namespace crystal

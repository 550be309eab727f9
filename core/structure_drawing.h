// A crystal structure as the two commands draw it, in the coordinate file's
// view: the projection, the plot origin and the arithmetic are the file's,
// with `Scale` in pixels per ångström.
//
// What a drawing shows:
// - the axes along the cell's edges a, b and c, grey like the file's, each
//   350 pixels of the scaled space long from the plot origin;
// - the cell's outline, its twelve edges in a thin black line, through the
//   middles of the boxes that atoms of the largest element at its corners
//   have. Its corners and the atoms go through ScreenX and ScreenY, as the
//   file's atoms do, and so share their one fold: every point of X = 0
//   lands on the vertical line through the origin;
// - every atom as a disc in its element's colour (elements.h), the largest
//   element AtomSize pixels across and every other one in proportion to its
//   covalent radius; the cell's own atoms ringed in a darker shade of their
//   colour, the copies in a paler fill with a blue ring;
// - a legend in the top-left corner, a disc and the symbol for each element.
//
// Nearer atoms cover farther ones. A point (X, Y, Z) of the scaled space
// lands near y = 316 + X cos Beta + Y sin Beta - Z on the screen: the view
// looks at the cell from the side of large X cos Beta + Y sin Beta, so atoms
// are drawn in the order of that depth, ties in the cell's order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/elements.h"
#include "core/plot_state.h"
#include "core/structure.h"
#include "plotarea/plot_area.h"

namespace crystal {

class StructureDrawing {
 public:
  explicit StructureDrawing(std::shared_ptr<const Structure> structure);

  [[nodiscard]] const Structure& Drawn() const noexcept { return *structure_; }

  // The axes-and-crystal command's drawing once it has cleared the area and
  // stored the view: the axes, the outline, the cell's atoms and the legend.
  void DrawCell(PlotState& state, PlotArea& area) const;

  // The translated-copies command's drawing, with the view stored last: the
  // cell shifted by 1 to 11 edges along a, then b, then c, and the cell
  // itself again, all in one order of depth (ties: the copies along a, b and
  // c pass by pass, then the cell, so that the cell covers a copy at its own
  // depth), then the legend. A copy leaves out an atom at 0 along its edge
  // that the cell also holds at 1: the cell before it in the row draws it.
  void DrawCopies(PlotState& state, PlotArea& area) const;

 private:
  // An element drawn, as the legend names it.
  struct DrawnElement {
    const ElementLook* look;
    std::string symbol;
  };
  // The pixel sizes and the depths of one command.
  struct View;

  [[nodiscard]] View ViewOf(const PlotState& state) const;
  void DrawAxes(const PlotState& state, TCanvas& canvas) const;
  void DrawOutline(PlotState& state, TCanvas& canvas) const;
  void DrawLegend(TCanvas& canvas) const;

  std::shared_ptr<const Structure> structure_;
  std::vector<DrawnElement> elements_;  // in the legend's order
  std::vector<std::size_t> elementOf_;  // each atom's place in elements_
  double largestRadius_ = 0;
  // For each edge, whether each atom lies at 0 along it with a twin at 1.
  std::array<std::vector<bool>, 3> twinAtOne_;
};

}  // namespace crystal

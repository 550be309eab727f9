// The plot area in words, for a screen reader: what the commands drew since
// the area last turned white, with the view they took, and why the last one
// stopped if an error ended it. Built from the calls the plot area received,
// never from its pixels, so it says what was drawn even where figures lie
// outside the area or cover each other. UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/structure.h"
#include "plotarea/plot_area.h"

namespace crystal::session {

// The drawing command whose figures reach the area.
enum class TalliedCommand : std::uint8_t { AxesAndCrystal, TranslatedCopies };

// Counts the figures since the last clearing of the whole area: the axes,
// the edges of a structure's cell, the atoms of the cell, their copies and
// the legend. Once told which command draws (Follow), it counts by the
// command: the axes command's first three lines are the axes and its
// further lines the cell's edges, its texts the legend's rows, and its
// atoms the cell's, whatever their colours, which for a structure are its
// elements', but for the legend's disc before each row's text; of the
// copies command's atoms the blue-ringed ones are copies (it draws a
// structure's cell and legend again among and after them). Before, it
// counts by colour, as the coordinate file's commands draw: the grey axes,
// the red atoms of the cell and their blue copies.
class DrawingTally final : public CallObserver {
 public:
  DrawingTally(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}
  void OnCall(const DrawCall& call) override;
  // The calls from now on are `command`'s.
  void Follow(TalliedCommand command) noexcept { command_ = command; }

  [[nodiscard]] bool Begun() const noexcept { return begun_; }  // a call reached the area
  [[nodiscard]] int Axes() const noexcept { return axes_; }
  [[nodiscard]] int Edges() const noexcept { return edges_; }
  [[nodiscard]] int Atoms() const noexcept { return atoms_ - static_cast<int>(legend_.size()); }
  [[nodiscard]] int Copies() const noexcept { return copies_; }
  // The legend's rows, as written: the elements' symbols.
  [[nodiscard]] const std::vector<std::string>& Legend() const noexcept { return legend_; }

 private:
  void CountLine(const DrawCall& call);
  void CountAtom(const DrawCall& call);

  std::int32_t width_, height_;
  std::optional<TalliedCommand> command_;
  bool begun_ = false;
  int axes_ = 0, edges_ = 0, atoms_ = 0, copies_ = 0;
  std::vector<std::string> legend_;
};

// The view the figures were drawn with, and the decimal symbol to write it in.
struct ViewOfDrawing {
  TakenView view;
  char32_t decimalSymbol = U'.';
};

// "Пока ничего не нарисовано." before any drawing; else what `drawn` holds,
// the view when figures were drawn with one, and first, when `stoppedBy`
// gives an error's text, that the drawing stopped for it. With `structure`,
// the structure the commands draw, its cell's axes, edges and atoms, the
// atoms' elements, and its copies along a, b and c; without, the
// coordinate file's cell.
[[nodiscard]] std::string DescribeDrawing(const DrawingTally& drawn, const std::optional<ViewOfDrawing>& view,
                                          const std::optional<std::string>& stoppedBy,
                                          const Structure* structure = nullptr);

}  // namespace crystal::session

/*
 * Keeps a running tally of the draw calls that reach the plot area and turns it into Russian
 * sentences. OnCall sorts each call by its kind and hands lines and ellipses to CountLine and
 * CountAtom, which pick a counter by the followed command or, while none is set, by pen colour. A
 * fill over the whole area starts the tally again. DescribeDrawing only reads the tally: it passes
 * the counts to one of two describers, chosen by whether a structure is given, and each of them
 * leaves out the sentences whose count is zero.
 */
#include "session/drawing_description.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/plot_state.h"
#include "form/test_field.h"

namespace crystal::session {
namespace {

// The axes in the order the axes-and-crystal command draws them, for the
// coordinate file's cell and for a structure's.
constexpr std::array<std::string_view, 3> kAxes = {"Z вверх", "X вниз влево под углом Alpha", "Y вниз вправо"};
constexpr std::array<std::string_view, 3> kCellAxes = {"a", "b", "c"};
constexpr std::array<std::string_view, 3> kShiftAxes = {"X", "Y", "Z"};
constexpr int kAxisCount = static_cast<int>(kAxes.size());
constexpr int kCellEdges = 12;

// "5 из 18" for a part, "18" for the whole.
std::string Count(int drawn, int whole) {
  std::string text = std::to_string(drawn);
  if (drawn < whole) text += " из " + std::to_string(whole);
  return text;
}

// "X, Y и Z": the first `count` of `names`.
std::string Listed(std::span<const std::string_view> names, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " и " : ", ";
    text += names[static_cast<std::size_t>(i)];
  }
  return text;
}

std::string AxesInWords(int axes) {
  std::string text = "Серые координатные оси: ";
  // The second bound matters because CountLine, while no command is followed, adds every grey line
  // without a limit, so `axes` can exceed the three names.
  for (int i = 0; i < axes && i < kAxisCount; ++i) {
    if (i > 0) text += ", ";
    text += kAxes[static_cast<std::size_t>(i)];
  }
  return text + ".";
}

std::string CellAxesInWords(int axes) {
  return "Серые координатные оси вдоль рёбер ячейки " + Listed(kCellAxes, std::min(axes, kAxisCount)) + ".";
}

// The copies along X come first, then along Y, then along Z.
std::string CopiesInWords(int copies) {
  constexpr int kPerAxis = kPassesPerAxis * kAtomCount;
  constexpr int kWhole = kPerAxis * kAxisCount;
  const int axes = copies >= kWhole ? kAxisCount : (copies - 1) / kPerAxis + 1;
  return "Синие копии атомов ячейки, сдвинутые вдоль " + Listed(kShiftAxes, axes) + ": " + Count(copies, kWhole) + ".";
}

// "Na — 14, Cl — 13": each element in the order of its first atom.
std::string ElementsInWords(const Structure& structure) {
  // The views point into the strings of `structure`, so the loop must take its atoms by reference.
  // A vector with a linear search keeps the order of first appearance, which a sorted map would
  // lose: Na, Cl, Na gives "Na — 2, Cl — 1".
  std::vector<std::pair<std::string_view, int>> elements;
  for (const StructureAtom& atom : structure.atoms) {
    const auto found =
        std::ranges::find(elements, std::string_view(atom.element), &std::pair<std::string_view, int>::first);
    if (found == elements.end()) {
      elements.emplace_back(atom.element, 1);
    } else {
      ++found->second;
    }
  }
  std::string text;
  for (const auto& [element, count] : elements) {
    if (!text.empty()) text += ", ";
    text.append(element).append(" — ").append(std::to_string(count));
  }
  return text;
}

void AppendSentence(std::string& text, const std::string& sentence) {
  if (!text.empty()) text += ' ';
  text += sentence;
}

void DescribeCoordinateFileCell(std::string& text, const DrawingTally& drawn) {
  if (drawn.Axes() > 0) AppendSentence(text, AxesInWords(drawn.Axes()));
  if (drawn.Atoms() > 0) {
    AppendSentence(text, "Атомы ячейки, белые круги с красным контуром: " + Count(drawn.Atoms(), kAtomCount) + ".");
  }
  if (drawn.Copies() > 0) AppendSentence(text, CopiesInWords(drawn.Copies()));
}

void DescribeStructure(std::string& text, const DrawingTally& drawn, const Structure& structure) {
  const int cellAtoms = static_cast<int>(structure.atoms.size());
  if (drawn.Axes() > 0) AppendSentence(text, CellAxesInWords(drawn.Axes()));
  if (drawn.Edges() > 0) AppendSentence(text, "Рёбра ячейки: " + Count(drawn.Edges(), kCellEdges) + ".");
  if (drawn.Atoms() > 0) {
    // The breakdown in brackets is taken from the whole structure, not from what was drawn: with 5
    // of 8 atoms drawn, its numbers still add up to 8.
    AppendSentence(text, "Атомы ячейки " + structure.name + ": " + Count(drawn.Atoms(), cellAtoms) + " (" +
                             ElementsInWords(structure) + "), каждый элемент своим цветом, как в легенде.");
  }
  if (drawn.Copies() > 0) {
    AppendSentence(text, "Копии атомов ячейки, сдвинутые вдоль a, b и c, бледнее и с синим контуром: " +
                             std::to_string(drawn.Copies()) + ".");
  }
  if (!drawn.Legend().empty()) {
    std::string legend = "Легенда в левом верхнем углу: ";
    for (const std::string& symbol : drawn.Legend()) {
      // Comparing addresses rather than texts finds the first row, so a symbol that occurs twice
      // still gets its comma. It works because Legend() returns a reference to the same vector
      // each time.
      if (&symbol != &drawn.Legend().front()) legend += ", ";
      legend += symbol;
    }
    AppendSentence(text, legend + ".");
  }
}

}  // namespace

void DrawingTally::OnCall(const DrawCall& call) {
  begun_ = true;
  if (const auto* fill = std::get_if<DrawCall::FillRect>(&call.op)) {
    const TRect& r = fill->rect;
    // The corners may come in either order, so min and max sort them first. A fill that covers
    // only part of the area leaves the counts alone.
    if (std::min(r.Left, r.Right) <= 0 && std::min(r.Top, r.Bottom) <= 0 && std::max(r.Left, r.Right) >= width_ &&
        std::max(r.Top, r.Bottom) >= height_) {
      // The atoms and the legend must be reset together, because Atoms() subtracts the number of
      // legend rows from atoms_.
      axes_ = edges_ = atoms_ = copies_ = 0;
      legend_.clear();
    }
  } else if (std::holds_alternative<DrawCall::LineTo>(call.op)) {
    CountLine(call);
  } else if (std::holds_alternative<DrawCall::Ellipse>(call.op)) {
    CountAtom(call);
  } else if (const auto* text = std::get_if<DrawCall::TextOut>(&call.op)) {
    // Each row taken here cancels the disc that CountAtom counted as an atom: 8 atoms and 2 discs
    // make 10, less 2 rows is 8. Rows drawn by the copies command are not taken, since its discs
    // do not raise atoms_ either.
    if (command_ == TalliedCommand::AxesAndCrystal) legend_.push_back(text->text);
  }
}

void DrawingTally::CountLine(const DrawCall& call) {
  if (!command_) {
    if (call.pen.Color() == clGray) ++axes_;
  } else if (*command_ == TalliedCommand::AxesAndCrystal) {
    ++(axes_ < kAxisCount ? axes_ : edges_);
  }
}

// The copies command draws a structure's cell again among its copies, in
// one order of depth: only the blue-ringed atoms are copies.
void DrawingTally::CountAtom(const DrawCall& call) {
  const bool blueRing = call.pen.Color() == clBlue;
  if (!command_) {
    if (call.pen.Color() == clRed) ++atoms_;
    if (blueRing) ++copies_;
  } else if (*command_ == TalliedCommand::AxesAndCrystal) {
    ++atoms_;
  } else if (blueRing) {
    ++copies_;
  }
}

std::string DescribeDrawing(const DrawingTally& drawn, const std::optional<ViewOfDrawing>& view,
                            const std::optional<std::string>& stoppedBy, const Structure* structure) {
  std::string text;
  if (stoppedBy) text = "Рисование остановлено ошибкой: «" + *stoppedBy + "»";
  if (!drawn.Begun()) {
    AppendSentence(text, "Пока ничего не нарисовано.");
    return text;
  }
  // Begun() is also true after a mere clearing, so a cleared area is told apart from one that no
  // call has reached. The same flag holds back the view when there are no figures for it to
  // describe.
  const bool figures = drawn.Axes() > 0 || drawn.Edges() > 0 || drawn.Atoms() > 0 || drawn.Copies() > 0;
  if (!figures) AppendSentence(text, "Область белая, на ней ничего нет.");
  if (structure != nullptr) {
    DescribeStructure(text, drawn, *structure);
  } else {
    DescribeCoordinateFileCell(text, drawn);
  }
  if (figures && view) AppendSentence(text, "Вид: " + form::TakenViewInWords(view->view, view->decimalSymbol));
  return text;
}

}  // namespace crystal::session

#include "session/drawing_description.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "core/plot_state.h"
#include "form/test_field.h"

namespace crystal::session {
namespace {

// The axes in the order the axes-and-crystal command draws them.
constexpr std::array<std::string_view, 3> kAxes = {"Z вверх", "X вниз влево под углом Alpha", "Y вниз вправо"};
constexpr std::array<std::string_view, 3> kShiftAxes = {"X", "Y", "Z"};
constexpr int kCopiesPerAxis = kPassesPerAxis * kAtomCount;

// "5 из 18" for a part, "18" for the whole.
std::string Count(int drawn, int whole) {
  std::string text = std::to_string(drawn);
  if (drawn < whole) text += " из " + std::to_string(whole);
  return text;
}

std::string AxesInWords(int axes) {
  std::string text = "Серые координатные оси: ";
  for (int i = 0; i < axes && i < static_cast<int>(kAxes.size()); ++i) {
    if (i > 0) text += ", ";
    text += kAxes[i];
  }
  return text + ".";
}

// The copies along X come first, then along Y, then along Z.
std::string CopiesInWords(int copies) {
  const int whole = kCopiesPerAxis * static_cast<int>(kShiftAxes.size());
  std::string text = "Синие копии атомов ячейки, сдвинутые вдоль ";
  const int axes = copies >= whole ? static_cast<int>(kShiftAxes.size()) : (copies - 1) / kCopiesPerAxis + 1;
  for (int i = 0; i < axes; ++i) {
    if (i > 0) text += i + 1 == axes ? " и " : ", ";
    text += kShiftAxes[i];
  }
  return text + ": " + Count(copies, whole) + ".";
}

void AppendSentence(std::string& text, const std::string& sentence) {
  if (!text.empty()) text += ' ';
  text += sentence;
}

}  // namespace

void DrawingTally::OnCall(const DrawCall& call) {
  begun_ = true;
  if (const auto* fill = std::get_if<DrawCall::FillRect>(&call.op)) {
    const TRect& r = fill->rect;
    if (std::min(r.Left, r.Right) <= 0 && std::min(r.Top, r.Bottom) <= 0 && std::max(r.Left, r.Right) >= width_ &&
        std::max(r.Top, r.Bottom) >= height_) {
      axes_ = atoms_ = copies_ = 0;
    }
  } else if (std::holds_alternative<DrawCall::LineTo>(call.op)) {
    if (call.pen.Color() == clGray) ++axes_;
  } else if (std::holds_alternative<DrawCall::Ellipse>(call.op)) {
    if (call.pen.Color() == clRed) ++atoms_;
    if (call.pen.Color() == clBlue) ++copies_;
  }
}

std::string DescribeDrawing(const DrawingTally& drawn, const std::optional<ViewOfDrawing>& view,
                            const std::optional<std::string>& stoppedBy) {
  std::string text;
  if (stoppedBy) text = "Рисование остановлено ошибкой: «" + *stoppedBy + "»";
  if (!drawn.Begun()) {
    AppendSentence(text, "Пока ничего не нарисовано.");
    return text;
  }
  const bool figures = drawn.Axes() > 0 || drawn.Atoms() > 0 || drawn.Copies() > 0;
  if (!figures) AppendSentence(text, "Область белая, на ней ничего нет.");
  if (drawn.Axes() > 0) AppendSentence(text, AxesInWords(drawn.Axes()));
  if (drawn.Atoms() > 0) {
    AppendSentence(text, "Атомы ячейки, белые круги с красным контуром: " + Count(drawn.Atoms(), kAtomCount) + ".");
  }
  if (drawn.Copies() > 0) AppendSentence(text, CopiesInWords(drawn.Copies()));
  if (figures && view) AppendSentence(text, "Вид: " + form::TakenViewInWords(view->view, view->decimalSymbol));
  return text;
}

}  // namespace crystal::session

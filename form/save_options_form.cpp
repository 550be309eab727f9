/*
 * Two constant tables lay out the plain and the turn dialog, handed out as spans that stay valid
 * for the whole run. Lookup by name goes through both in a fixed order. The lists' lines are built
 * from numbers, a step's with its frame count from FramesOfTurn and the noun form that fits.
 */
#include "form/save_options_form.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "form/turn.h"

namespace crystal::form {
namespace {

using Kind = OptionControlKind;

constexpr std::array kOptionControls = {
    OptionControl{"ZoomLabel", Kind::Label, {12, 16, 64, 13}, "&Масштаб:"},
    OptionControl{"ZoomList", Kind::ZoomList, {84, 12, 204, 21}, ""},
    OptionControl{"Transparent", Kind::CheckBox, {84, 44, 204, 17}, "&Прозрачный фон"},
    OptionControl{"Save", Kind::AcceptButton, {132, 72, 75, 25}, "&Сохранить…"},
    OptionControl{"Cancel", Kind::CancelButton, {213, 72, 75, 25}, "Отмена"},
};

// The step's row moves what follows down by 32 pixels: the check box from 44 to 76, the buttons
// from 72 to 104.
constexpr std::array kTurnOptionControls = {
    OptionControl{"ZoomLabel", Kind::Label, {12, 16, 64, 13}, "&Масштаб:"},
    OptionControl{"ZoomList", Kind::ZoomList, {84, 12, 204, 21}, ""},
    OptionControl{"StepLabel", Kind::Label, {12, 48, 64, 13}, "&Шаг:"},
    OptionControl{"StepList", Kind::StepList, {84, 44, 204, 21}, ""},
    OptionControl{"Transparent", Kind::CheckBox, {84, 76, 204, 17}, "&Прозрачный фон"},
    OptionControl{"Save", Kind::AcceptButton, {132, 104, 75, 25}, "&Сохранить…"},
    OptionControl{"Cancel", Kind::CancelButton, {213, 104, 75, 25}, "Отмена"},
};

// "кадр", "кадра" or "кадров", as the Russian number `count` takes it.
std::string_view Frames(int count) {
  // 11 to 14 go against their last digit: 12 takes "кадров", but 72 takes "кадра".
  const int lastTwo = count % 100, last = count % 10;
  if (last == 1 && lastTwo != 11) return "кадр";
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "кадра";
  return "кадров";
}

}  // namespace

std::span<const OptionControl> SaveOptionControls() noexcept { return kOptionControls; }

std::span<const OptionControl> TurnSaveOptionControls() noexcept { return kTurnOptionControls; }

const OptionControl& FindOptionControl(std::string_view name) {
  // A name in both tables gives the plain dialog's place, so "Save" is found at 72, not 104.
  if (const auto* found = std::ranges::find(kOptionControls, name, &OptionControl::Name);
      found != kOptionControls.end()) {
    return *found;
  }
  const auto* found = std::ranges::find(kTurnOptionControls, name, &OptionControl::Name);
  if (found == kTurnOptionControls.end()) throw std::out_of_range("no save option control " + std::string(name));
  return *found;
}

std::string ZoomChoiceText(int zoom, Size picture) {
  return "×" + std::to_string(zoom) + " (" + std::to_string(picture.Width * zoom) + " × " +
         std::to_string(picture.Height * zoom) + ")";
}

std::string StepChoiceText(double step) {
  // A step that FramesOfTurn rejects, such as 7, makes value() throw std::bad_optional_access.
  const int frames = FramesOfTurn(step).value();
  std::string degrees = std::to_string(step);
  // "5.000000" shrinks to "5." and then "5"; the point shields the zero of "10".
  degrees.erase(degrees.find_last_not_of('0') + 1);
  if (degrees.back() == '.') degrees.pop_back();
  return degrees + "° (" + std::to_string(frames) + " " + std::string(Frames(frames)) + ")";
}

}  // namespace crystal::form

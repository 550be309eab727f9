#include "form/save_options_form.h"

#include <algorithm>
#include <array>
#include <stdexcept>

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

}  // namespace

std::span<const OptionControl> SaveOptionControls() noexcept { return kOptionControls; }

const OptionControl& FindOptionControl(std::string_view name) {
  const auto* found = std::ranges::find(kOptionControls, name, &OptionControl::Name);
  if (found == kOptionControls.end()) throw std::out_of_range("no save option control " + std::string(name));
  return *found;
}

std::string ZoomChoiceText(int zoom, Size picture) {
  return "×" + std::to_string(zoom) + " (" + std::to_string(picture.Width * zoom) + " × " +
         std::to_string(picture.Height * zoom) + ")";
}

}  // namespace crystal::form

#include "form/accessible_names.h"

#include <algorithm>
#include <array>

#include "form/save_options_form.h"

namespace crystal::form {
namespace {

// The window's labels are placed beside their controls but made before
// them, and "Размер атомов" takes two lines: so each control names its
// labels here instead of by the order of the controls.
struct Labelling {
  std::string_view control;
  std::array<std::string_view, 2> labels;  // an empty second for one
};

constexpr std::array kLabellings = {
    Labelling{"Edit1", {"Label1", ""}},       Labelling{"Edit2", {"Label2", ""}},
    Labelling{"Edit3", {"Label3", "Label4"}}, Labelling{"Edit5", {"Label5", ""}},
    Labelling{"Image1", {"StaticText2", ""}},
};

constexpr std::string_view kExplanatoryPicture = "Image2";
constexpr std::string_view kExplanatoryPictureName = "Пояснение к параметрам: оси, угол Alpha и радиус атома";
constexpr std::string_view kExplanatoryPictureDescription =
    "Три оси сходятся в одной точке: ось X идёт вниз влево под углом Alpha к горизонтали, ось Y вниз вправо, "
    "ось Z вверх. Красные круги на осях — атомы; отрезок поперёк верхнего атома — его радиус, который задаёт "
    "поле «Размер атомов».";

}  // namespace

std::vector<const Component*> LabelsOf(std::string_view name) {
  std::vector<const Component*> labels;
  const auto* found = std::ranges::find(kLabellings, name, &Labelling::control);
  if (found == kLabellings.end()) return labels;
  for (const std::string_view label : found->labels) {
    if (!label.empty()) labels.push_back(&Find(label));
  }
  return labels;
}

std::string AccessibleName(std::string_view name) {
  const Component& component = Find(name);
  if (name == kExplanatoryPicture) return std::string(kExplanatoryPictureName);
  const std::vector<const Component*> labels = LabelsOf(name);
  if (labels.empty()) return std::string(component.Caption);
  std::string spoken;
  for (const Component* label : labels) {
    if (!spoken.empty()) spoken += ' ';
    spoken += label->Caption;
  }
  return spoken;
}

std::string_view AccessibleDescription(std::string_view name) {
  return name == kExplanatoryPicture ? kExplanatoryPictureDescription : std::string_view();
}

std::string WithoutMnemonic(std::string_view caption) {
  std::string spoken;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    spoken += caption[i];
  }
  return spoken;
}

std::string AccessibleOptionName(std::string_view name) {
  const auto controls = SaveOptionControls();
  const OptionControl& control = FindOptionControl(name);
  // A control without a caption is named by the label made before it.
  if (control.Caption.empty() && &control != controls.data()) {
    const OptionControl& before = *(&control - 1);
    if (before.Kind == OptionControlKind::Label) return WithoutMnemonic(before.Caption);
  }
  return WithoutMnemonic(control.Caption);
}

}  // namespace crystal::form

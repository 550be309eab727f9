/*
 * Keeps the main window's components and menu items in two constant tables and answers queries
 * over them: lookup by name, children of a parent, Tab order, scrollable extent. Each row names
 * its parent, which forms the trees, and children come back in row order. The returned pointers
 * and spans lead into the tables, which live as long as the program. The two rectangle functions
 * at the end use no table, only their arguments.
 */
#include "form/form.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "plotarea/plot_area.h"

namespace crystal::form {
namespace {

using enum ControlKind;

// The "С" of "диске С" is the Cyrillic letter.
constexpr std::array kComponents = {
    Component{"Image1", Image, kFormName, {8, 32, kPlotAreaWidth, kPlotAreaHeight}, kNoTabStop, ""},
    Component{"Label5", Label, kFormName, {728, 528, 216, 13}, kNoTabStop, "Тестовое поле (для контроля параметров)"},
    Component{"GroupBox1", GroupBox, kFormName, {648, 56, 313, 201}, 0, "Задайте параметры системы координат"},
    Component{"Label1", Label, "GroupBox1", {8, 32, 27, 13}, kNoTabStop, "Alpha"},
    Component{"Image2", Image, "GroupBox1", {120, 24, 185, 129}, kNoTabStop, ""},
    Component{"Label2", Label, "GroupBox1", {8, 72, 46, 13}, kNoTabStop, "Масштаб"},
    Component{"Label3", Label, "GroupBox1", {8, 104, 39, 13}, kNoTabStop, "Размер"},
    Component{"Label4", Label, "GroupBox1", {8, 120, 37, 13}, kNoTabStop, "атомов"},
    Component{"Edit1", Edit, "GroupBox1", {64, 24, 49, 21}, 0, ""},
    Component{"Edit2", Edit, "GroupBox1", {64, 64, 49, 21}, 1, ""},
    Component{"Edit3", Edit, "GroupBox1", {64, 112, 49, 21}, 2, ""},
    Component{"Button1",
              Button,
              kFormName,
              {648, 264, 313, 25},
              1,
              "Дать координатные оси и кристалл",
              Action::AxesAndCrystal},
    Component{"Edit5", Edit, kFormName, {824, 544, 121, 21}, 2, "", Action::None, kReadOnly},
    Component{"BitBtn1", BitBtn, kFormName, {856, 576, 97, 25}, 3, "Выйти", Action::Close},
    Component{"StaticText1",
              StaticText,
              kFormName,
              {648, 32, 311, 17},
              4,
              "Имя файла на диске С для загрузки координат: Solidstate.txt"},
    Component{"Button2", Button, kFormName, {648, 296, 313, 25}, 5, "Дать по Y", Action::TranslatedCopies},
    Component{"StaticText2", StaticText, kFormName, {8, 8, 145, 17}, 6, "Область графопостроителя"},
};

// Parent ties an item to its menu, but siblings come in row order, so N9 stands before N2. The
// rows without an Action are the three menus of the bar.
constexpr std::array kMenuItems = {
    MenuItem{"N1", kMenuName, "Файл"},
    MenuItem{"N9", "N1", "Открыть…", Action::OpenFile, "Ctrl+O"},
    MenuItem{"N2", "N1", "Сохранить визуализацию", Action::SavePicture},
    MenuItem{"N10", "N1", "Сохранить вращение…", Action::SaveTurn},
    MenuItem{"N6", "N1", "Печать", Action::Print},
    MenuItem{"N8", "N1", "Копировать изображение", Action::CopyPicture, "Ctrl+C"},
    MenuItem{"N7", "N1", "Выход", Action::Close},
    // What the window shows, between the file and the help, where every
    // program keeps its view: the animation changes neither file nor help.
    MenuItem{"N11", kMenuName, "Вид"},
    MenuItem{"N12", "N11", "Вращение", Action::Animate},
    MenuItem{"N3", kMenuName, "Помощь"},
    MenuItem{"N4", "N3", "О Программе", Action::About},
    MenuItem{"N5", "N3", "Руководство", Action::Manual},
};

// Appends the focusable components under `parent` in tab order, descending
// into each group in its turn.
void AppendFocusOrder(std::string_view parent, std::vector<const Component*>& order) {
  std::vector<const Component*> stops = ChildrenOf(parent);
  std::erase_if(stops, [](const Component* c) { return c->TabOrder == kNoTabStop; });
  // The sort is stable, so siblings with equal TabOrder would keep their creation order.
  std::ranges::stable_sort(stops, {}, &Component::TabOrder);
  for (const Component* stop : stops) {
    if (TakesFocus(stop->Kind)) order.push_back(stop);
    // The group box takes no focus itself, but its TabOrder places its children: GroupBox1 has 0,
    // so its three fields come before Button1, which has 1.
    if (stop->Kind == GroupBox) AppendFocusOrder(stop->Name, order);
  }
}

}  // namespace

std::span<const Component> Components() noexcept { return kComponents; }

std::span<const MenuItem> MenuItems() noexcept { return kMenuItems; }

const Component& Find(std::string_view name) {
  const auto* found = std::ranges::find(kComponents, name, &Component::Name);
  if (found == kComponents.end()) throw std::out_of_range("no component " + std::string(name));
  return *found;
}

std::vector<const Component*> ChildrenOf(std::string_view parent) {
  std::vector<const Component*> children;
  for (const Component& c : kComponents) {
    if (c.Parent == parent) children.push_back(&c);
  }
  return children;
}

std::vector<const MenuItem*> MenuItemsUnder(std::string_view parent) {
  std::vector<const MenuItem*> items;
  for (const MenuItem& item : kMenuItems) {
    if (item.Parent == parent) items.push_back(&item);
  }
  return items;
}

// The tables above give Edit1, Edit2, Edit3, Button1, Edit5, BitBtn1, Button2; the two StaticText
// components have a TabOrder, but TakesFocus drops them.
std::vector<const Component*> FocusOrder() {
  std::vector<const Component*> order;
  AppendFocusOrder(kFormName, order);
  return order;
}

Size ContentSize() {
  Size size;
  // Only the form's direct children count: their places start at the client area's corner, while a
  // place inside GroupBox1 starts at the group's.
  for (const Component* c : ChildrenOf(kFormName)) {
    size.Width = std::max(size.Width, c->Place.Right());
    size.Height = std::max(size.Height, c->Place.Bottom());
  }
  return size;
}

Rect MovedIntoScreen(const Rect& place, const Rect& available) {
  // The size shrinks first because std::clamp needs a lower bound not above the upper: with width
  // at most available.Width, Right() - width cannot fall below Left. A window 972 wide at 72, in
  // an area from 0 to 1024, would reach 1044, so it moves to 1024 - 972 = 52.
  const int width = std::min(place.Width, available.Width);
  const int height = std::min(place.Height, available.Height);
  return {std::clamp(place.Left, available.Left, available.Right() - width),
          std::clamp(place.Top, available.Top, available.Bottom() - height), width, height};
}

// A window larger than `over` gets a negative offset and stays centred: 400 over 300 starts 50
// pixels further left, before the move into `available`.
Rect PlacedOver(const Rect& over, Size size, const Rect& available) {
  return MovedIntoScreen(
      {over.Left + (over.Width - size.Width) / 2, over.Top + (over.Height - size.Height) / 2, size.Width, size.Height},
      available);
}

}  // namespace crystal::form

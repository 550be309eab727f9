/*
 * Checks the form's fixed layout and the arithmetic that places it on a screen. The first tests
 * read the component and menu tables through Components, ChildrenOf, Find and MenuItemsUnder, and
 * check order, parents, bounds and captions. The later ones pass plain numbers to the functions
 * that scale lengths and place windows. A Rect is written as left, top, width, height throughout.
 */
#include "form/form.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace crystal::form {
namespace {

// The views point into the components' own names, so the result must not outlive them.
std::vector<std::string_view> Names(const std::vector<const Component*>& components) {
  std::vector<std::string_view> names;
  for (const Component* c : components) names.push_back(c->Name);
  return names;
}

// The comparisons are strict: rectangles that only share an edge, such as one ending at 100 and
// one starting at 100, do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

TEST(Form, TabWalksFieldsAndButtonsInTheLayoutsOrder) {
  EXPECT_EQ(Names(FocusOrder()),
            (std::vector<std::string_view>{"Edit1", "Edit2", "Edit3", "Button1", "Edit5", "BitBtn1", "Button2"}));
}

// The height follows from Image1, whose place is {8, 32, 633, 575}: 32 + 575 = 607.
TEST(Form, ContentReachesTheRightOfTheGroupAndTheBottomOfThePlotArea) { EXPECT_EQ(ContentSize(), (Size{961, 607})); }

TEST(Form, ComponentsHaveKnownParentsUniqueNamesAndDoNotOverlapTheirSiblings) {
  // Starts with the form's name, the parent of the top-level components. As each name is added
  // only after its parent was looked up, a parent must stand earlier in the table than its
  // children.
  std::set<std::string_view> names{kFormName};
  for (const Component& c : Components()) {
    EXPECT_TRUE(names.contains(c.Parent)) << c.Name << " is created before its parent " << c.Parent;
    EXPECT_TRUE(names.insert(c.Name).second) << c.Name;
  }
  // Children are compared only within one parent, because places inside the group count from the
  // group's corner and not from the form's.
  for (const std::string_view parent : {kFormName, std::string_view("GroupBox1")}) {
    const auto children = ChildrenOf(parent);
    for (std::size_t i = 0; i < children.size(); ++i) {
      // Starts after i, so that each pair is compared once and no component with itself.
      for (std::size_t j = i + 1; j < children.size(); ++j) {
        EXPECT_FALSE(Overlap(children[i]->Place, children[j]->Place)) << children[i]->Name << ", " << children[j]->Name;
      }
    }
  }
}

TEST(Form, GroupChildrenFitInsideTheGroup) {
  const Rect group = Find("GroupBox1").Place;
  for (const Component* c : ChildrenOf("GroupBox1")) {
    // Compared with the group's width and not its right edge, since the child's place is relative
    // to the group.
    EXPECT_LE(c->Place.Right(), group.Width) << c->Name;
    EXPECT_LE(c->Place.Bottom(), group.Height) << c->Name;
  }
}

TEST(Form, CaptionKeepsItsDoubleSpaceAndBeginsWithNameAndVersion) {
  EXPECT_TRUE(kCaption.starts_with(kProgramNameAndVersion));
  EXPECT_NE(kCaption.find("ячеек  по"), std::string_view::npos);
}

TEST(Form, FindNamesAComponentOrThrows) {
  EXPECT_EQ(Find("Button2").Caption, "Дать по Y");
  EXPECT_EQ(Find("Image1").Place, (Rect{8, 32, 633, 575}));
  EXPECT_THROW((void)Find("Edit4"), std::out_of_range);
}

// Each item with its shortcut, if it has one, in brackets.
TEST(Form, MenuTreeHasThreeListsInTheirOrder) {
  // Each top menu becomes one string of its caption and its items, parted by slashes, so one
  // comparison covers texts, order and shortcuts.
  std::vector<std::string> tree;
  for (const MenuItem* top : MenuItemsUnder(kMenuName)) {
    std::string line(top->Caption);
    for (const MenuItem* item : MenuItemsUnder(top->Name)) {
      line.append("/").append(item->Caption);
      if (!item->Shortcut.empty()) line.append(" [").append(item->Shortcut).append("]");
    }
    tree.push_back(line);
  }
  EXPECT_EQ(tree, (std::vector<std::string>{
                      "Файл/Открыть… [Ctrl+O]/Сохранить визуализацию/Сохранить вращение…/Печать/Копировать изображение "
                      "[Ctrl+C]/Выход",
                      "Вид/Вращение", "Помощь/О Программе/Руководство"}));
}

TEST(Form, NoCaptionHoldsAnAccessKey) {
  for (const Component& c : Components()) EXPECT_EQ(c.Caption.find('&'), std::string_view::npos) << c.Name;
  for (const MenuItem& m : MenuItems()) EXPECT_EQ(m.Caption.find('&'), std::string_view::npos) << m.Name;
}

TEST(Form, LengthsScaleByTextHeightRoundedToNearest) {
  struct Case {
    int length, textHeight, scaled;
  };
  // The design text height is 13, so a length becomes length * textHeight / 13: 633 at 16 is
  // 779.08, giving 779, and 25 at 20 is 38.46, giving 38. The row with -8 gives -9.85 and expects
  // -10; adding a half and cutting off the fraction would give -9.
  for (const Case& c : {Case{633, 13, 633}, Case{633, 16, 779}, Case{8, 16, 10}, Case{13, 26, 26}, Case{1, 19, 1},
                        Case{3, 15, 3}, Case{25, 20, 38}, Case{0, 20, 0}, Case{-8, 16, -10}}) {
    EXPECT_EQ(ScaledToTextHeight(c.length, c.textHeight), c.scaled) << c.length << " at " << c.textHeight;
  }
  EXPECT_EQ(ScaledToTextHeight(Rect{8, 32, 633, 575}, 26), (Rect{16, 64, 1266, 1150}));
}

// The main window opens at its designed place where the screen holds it;
// else it moves into the screen's available area, and shrinks only where it
// is larger than that area.
TEST(Form, AWindowMovesIntoTheScreenAndShrinksOnlyWhereItMust) {
  struct Case {
    const char* what;
    Rect available;
    Rect placed;
  };
  // kWindowPlace is {72, 119, 972, 668}, so 1044 x 787 just holds it. On 1024 x 768 the left edge
  // becomes 1024 - 972 = 52 and the top 768 - 668 = 100. With only 658 available in height, the
  // top goes to 0 and the height alone shrinks.
  for (const Case& c : {
           Case{"a large screen keeps the designed place", {0, 0, 1280, 1024}, kWindowPlace},
           Case{"a screen that just holds it", {0, 0, 1044, 787}, kWindowPlace},
           Case{"1024 x 768: moved left and up, not shrunk", {0, 0, 1024, 768}, {52, 100, 972, 668}},
           Case{"1024 x 768 with a top panel", {0, 32, 1024, 736}, {52, 100, 972, 668}},
           Case{"1024 x 768 with a bottom panel of 110", {0, 0, 1024, 658}, {52, 0, 972, 658}},
           Case{"800 x 600: shrunk to the whole area", {0, 0, 800, 600}, {0, 0, 800, 600}},
           Case{"a left panel pushes it right", {100, 0, 1180, 1024}, {100, 119, 972, 668}},
           Case{"a second screen to the right", {1280, 0, 1024, 768}, {1280, 100, 972, 668}},
           Case{"a second screen above", {0, -768, 1024, 768}, {52, -668, 972, 668}},
       }) {
    EXPECT_EQ(MovedIntoScreen(kWindowPlace, c.available), c.placed) << c.what;
  }
}

TEST(Form, AWindowIsPlacedOverAnotherWithinTheScreen) {
  struct Case {
    const char* what;
    Rect over;
    Size size;
    Rect placed;
  };
  const Rect screen{0, 0, 1280, 1024};
  const Size manual{628, 594};
  // The window is centred over the other, then moved into the screen. Over the main window, left
  // is 72 + (972 - 628) / 2 = 244 and top is 119 + (668 - 594) / 2 = 156. At the bottom right,
  // centring gives 886 and 653, which are held back to 1280 - 628 = 652 and 1024 - 594 = 430.
  for (const Case& c : {
           Case{"the main window at its place", kWindowPlace, manual, {244, 156, 628, 594}},
           Case{"a window at the bottom right", {900, 700, 600, 500}, manual, {652, 430, 628, 594}},
           Case{"a window above the top left", {-300, -200, 400, 300}, manual, {0, 0, 628, 594}},
           Case{"a window taller than the screen", kWindowPlace, {628, 2000}, {244, 0, 628, 1024}},
       }) {
    EXPECT_EQ(PlacedOver(c.over, c.size, screen), c.placed) << c.what;
  }
  // Centring gives 2172, beyond the last left edge that fits, 1280 + 1024 - 628 = 1676. The top,
  // 10 + 37 = 47, needs no move.
  EXPECT_EQ(PlacedOver({2000, 10, 972, 668}, manual, {1280, 0, 1024, 768}), (Rect{1676, 47, 628, 594}))
      << "past the right edge of a second screen";
}

}  // namespace
}  // namespace crystal::form

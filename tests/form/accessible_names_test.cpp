/*
 * Compares the names and descriptions given to the form's controls with the Russian texts
 * expected. Components are looked up by their name, and LabelsOf shows which labels belong to a
 * field. The last test covers a separate set of option controls and the removal of the & mark from
 * captions.
 */
#include "form/accessible_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace crystal::form {
namespace {

// The labels are made before the fields, "атомов" last: a name taken from
// the label made just before a field would be "атомов" for all three.
TEST(AccessibleNames, FieldsAreNamedByTheirLabelsAndThePlotAreaByItsNotice) {
  // The rows cover fields, a picture, buttons, a group and a static text, so a rule that suits one
  // kind of control cannot break another unnoticed.
  const struct {
    std::string_view control;
    std::string_view name;
  } cases[] = {
      {"Edit1", "Alpha"},
      {"Edit2", "Масштаб"},
      {"Edit3", "Размер атомов"},
      {"Edit5", "Тестовое поле (для контроля параметров)"},
      {"Image1", "Область графопостроителя"},
      {"Button1", "Дать координатные оси и кристалл"},
      {"BitBtn1", "Выйти"},
      {"GroupBox1", "Задайте параметры системы координат"},
      {"StaticText1", "Имя файла на диске С для загрузки координат: Solidstate.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(AccessibleName(c.control), c.name) << c.control;
}

TEST(AccessibleNames, EveryComponentHasANameAndTheExplanatoryPictureSaysWhatItShows) {
  // Walks the component table itself, so a component added later without a name fails here.
  for (const Component& c : Components()) EXPECT_FALSE(AccessibleName(c.Name).empty()) << c.Name;
  EXPECT_NE(AccessibleName("Image2").find("Alpha"), std::string::npos);
  EXPECT_NE(AccessibleDescription("Image2").find("Размер атомов"), std::string_view::npos);
  // A known component without a description gives an empty text, while an unknown component
  // throws.
  EXPECT_EQ(AccessibleDescription("Image1"), "");
  EXPECT_THROW((void)AccessibleName("Edit4"), std::out_of_range);
}

TEST(AccessibleNames, LabelsOfAFieldAreComponentsOfTheForm) {
  const auto labels = LabelsOf("Edit3");
  // Stops the test here on a wrong count, because the lines below index both elements.
  ASSERT_EQ(labels.size(), 2U);
  EXPECT_EQ(labels[0]->Name, "Label3");
  EXPECT_EQ(labels[1]->Name, "Label4");
  EXPECT_TRUE(LabelsOf("Button1").empty());
}

TEST(AccessibleNames, OptionControlsSpeakTheirCaptionsWithoutTheMnemonicMark) {
  EXPECT_EQ(AccessibleOptionName("ZoomList"), "Масштаб:");
  EXPECT_EQ(AccessibleOptionName("StepList"), "Шаг:");
  EXPECT_EQ(AccessibleOptionName("Transparent"), "Прозрачный фон");
  EXPECT_EQ(AccessibleOptionName("Save"), "Сохранить…");
  EXPECT_EQ(AccessibleOptionName("Cancel"), "Отмена");
  // A double & becomes one literal &, and the single & before "В" goes. In the next line the & has
  // no character after it to mark, so it stays.
  EXPECT_EQ(WithoutMnemonic("Печать && &Выход"), "Печать & Выход");
  EXPECT_EQ(WithoutMnemonic("конец&"), "конец&");
}

}  // namespace
}  // namespace crystal::form

#include "form/test_field.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace crystal::form {
namespace {

TEST(TestField, ShowsSixDigitsWithTheUsersDecimalSymbol) {
  struct Case {
    TakenView view;
    char32_t decimal;
    std::string_view text;
  };
  const Case cases[] = {
      {{30, 0.5235987755982988, 1.0471975511965976, 1.5, 10}, U',', "30°; 1,5; 10"},
      {{30, 0.5235987755982988, 1.0471975511965976, 1.5, 10}, U'.', "30°; 1.5; 10"},
      {{-12.3456789, 0, 0, 1e6, -3}, U'.', "-12.3457°; 1e+06; -3"},
      {{1e-5, 0, 0, 0.0001, 0}, U'.', "1e-05°; 0.0001; 0"},
      {{2.5, 0, 0, 0.25, 1}, U'٫', "2٫5°; 0٫25; 1"},  // a decimal symbol of two bytes in UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(TakenViewText(c.view, c.decimal), c.text);
}

// The Qt window's application object sets the C library's locale from the
// environment; a locale with a decimal comma must not put its comma where the
// user's symbol is a point.
TEST(TestField, TheCLibrarysLocaleDoesNotChooseTheSymbol) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
  const std::string text = TakenViewText({2.5, 0, 0, 1e6, 1}, U'.');
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(text, "2.5°; 1e+06; 1");
}

TEST(TestField, ToolTipGivesAlphaAndBetaInRadians) {
  EXPECT_EQ(TakenViewToolTip({30, 0.5235987755982988, 1.0471975511965976, 1.5, 10}, U','),
            "Alpha: 30° = 0,523599 рад\nBeta: 1,0472 рад\nМасштаб: 1,5\nРазмер атомов: 10 пикс.");
}

}  // namespace
}  // namespace crystal::form

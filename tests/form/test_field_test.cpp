#include "test_field.h"

#include <gtest/gtest.h>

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

TEST(TestField, ToolTipGivesAlphaAndBetaInRadians) {
  EXPECT_EQ(TakenViewToolTip({30, 0.5235987755982988, 1.0471975511965976, 1.5, 10}, U','),
            "Alpha: 30° = 0,523599 рад\nBeta: 1,0472 рад\nМасштаб: 1,5\nРазмер атомов: 10 пикс.");
}

}  // namespace
}  // namespace crystal::form

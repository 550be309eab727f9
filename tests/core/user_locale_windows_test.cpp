// The decimal symbol from the user's regional settings, changed through the
// system's own call as the regional settings dialog does.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/user_locale.h"

namespace crystal {
namespace {

std::wstring Setting() {
  wchar_t symbol[4] = {};
  ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 4);
  return symbol;
}

// The user's settings are changed only in a Wine prefix that the test
// command made for this run, and restored after.
TEST(UserLocaleTest, FollowsTheRegionalSettingAtEachCall) {
  const char* throwaway = std::getenv("CRYSTAL_THROWAWAY_C_DRIVE");
  if (throwaway == nullptr || std::string_view(throwaway) != "1") {
    GTEST_SKIP() << "the user's settings are not throwaway here (CRYSTAL_THROWAWAY_C_DRIVE=1 is not set)";
  }
  const std::wstring saved = Setting();
  const struct {
    const wchar_t* setting;
    char32_t symbol;
  } cases[] = {
      {L",", U','},
      {L".", U'.'},
      {L"\u066B", U'\u066B'},  // the Arabic decimal separator
      {L",.", U','},           // of a longer symbol, its first character
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.setting));
    EXPECT_EQ(UserDecimalSymbol(), c.symbol);
  }
  ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved.c_str());
}

}  // namespace
}  // namespace crystal

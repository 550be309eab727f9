// The decimal symbol from the locale the environment names, through the C
// library's locale data.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

#include "core/user_locale.h"

namespace crystal {
namespace {

// The order is the order in which the variables decide, and it ties three things together: index i
// here names the variable of saved_[i] and of values[i] in every case row.
constexpr std::array<const char*, 3> kVariables = {"LC_ALL", "LC_NUMERIC", "LANG"};

// Builds a locale object for the numeric category alone, with no base, and frees it at once. The
// locale of the process stays as it was.
bool Installed(const char* name) {
  const locale_t locale = ::newlocale(LC_NUMERIC_MASK, name, nullptr);
  if (locale == nullptr) return false;
  ::freelocale(locale);
  return true;
}

class UserLocaleTest : public ::testing::Test {
 protected:
  // Copies the values, because the pointer from getenv may not outlive a later setenv. An unset
  // variable stays nullopt, which keeps it apart from one set to "".
  UserLocaleTest() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (const char* value = std::getenv(kVariables[i])) saved_[i] = value;
    }
  }
  ~UserLocaleTest() override {
    // A variable that was unset before goes in as nullptr, which Set turns into unsetenv. The
    // destructor also runs after a failed or skipped test, so the next one starts from the
    // original environment.
    for (std::size_t i = 0; i < kVariables.size(); ++i) Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

  static void Set(const char* variable, const char* value) {
    if (value == nullptr) {
      ::unsetenv(variable);
    } else {
      ::setenv(variable, value, 1);
    }
  }

  // The symbol with LC_ALL, LC_NUMERIC and LANG set to these (nullptr: unset).
  static char32_t SymbolWith(const std::array<const char*, 3>& values) {
    // Writes all three each time, so neither the previous row nor the environment of the test run
    // can decide the result.
    for (std::size_t i = 0; i < kVariables.size(); ++i) Set(kVariables[i], values[i]);
    return UserDecimalSymbol();
  }

 private:
  std::array<std::optional<std::string>, 3> saved_;
};

TEST_F(UserLocaleTest, PointWithoutALocaleOfItsOwn) {
  // No row needs an installed locale: the point is expected whether or not the name can be loaded,
  // so this test has no skip.
  const std::array<const char*, 3> cases[] = {
      {nullptr, nullptr, nullptr}, {"", "", ""},        {"C", nullptr, nullptr},
      {nullptr, nullptr, "POSIX"}, {"C.UTF-8", "", ""}, {"xx_XX.UTF-8", nullptr, nullptr},  // no such locale
      {nullptr, "en_ZZ", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c[0] ? c[0] : "-") << ' ' << (c[1] ? c[1] : "-") << ' '
                                      << (c[2] ? c[2] : "-"));
    EXPECT_EQ(SymbolWith(c), U'.');
  }
}

// LC_ALL before LC_NUMERIC before LANG; an empty one counts as unset.
TEST_F(UserLocaleTest, FirstVariableSetDecides) {
  for (const char* comma : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
    if (!Installed(comma)) GTEST_SKIP() << comma << " is not installed (tools/deps makes it)";
  }
  // The row {"C", "ru_RU.UTF-8", nullptr} expects a point, since LC_ALL decides although
  // LC_NUMERIC asks for a comma.
  const struct {
    std::array<const char*, 3> values;
    char32_t symbol;
  } cases[] = {
      {{"ru_RU.UTF-8", nullptr, nullptr}, U','}, {{nullptr, "de_DE.UTF-8", nullptr}, U','},
      {{nullptr, nullptr, "ru_RU.UTF-8"}, U','}, {{"", "", "ru_RU.UTF-8"}, U','},
      {{"C", "ru_RU.UTF-8", nullptr}, U'.'},     {{nullptr, "C", "ru_RU.UTF-8"}, U'.'},
      {{"de_DE.UTF-8", "C", "C"}, U','},         {{nullptr, "ru_RU.UTF-8", "C"}, U','},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.values[0] ? c.values[0] : "-") << ' ' << (c.values[1] ? c.values[1] : "-")
                                      << ' ' << (c.values[2] ? c.values[2] : "-"));
    EXPECT_EQ(SymbolWith(c.values), c.symbol);
  }
}

// Read at each call: a change of the environment shows at once.
TEST_F(UserLocaleTest, EachCallReadsTheEnvironmentAnew) {
  if (!Installed("ru_RU.UTF-8")) GTEST_SKIP() << "ru_RU.UTF-8 is not installed (tools/deps makes it)";
  EXPECT_EQ(SymbolWith({"ru_RU.UTF-8", nullptr, nullptr}), U',');
  EXPECT_EQ(SymbolWith({"C", nullptr, nullptr}), U'.');
  // Going back to the comma also catches a result kept from either earlier call.
  EXPECT_EQ(SymbolWith({"ru_RU.UTF-8", nullptr, nullptr}), U',');
}

}  // namespace
}  // namespace crystal

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cuchar>
#include <cwchar>
#include <string>
#include <string_view>

#include "core/user_locale.h"

namespace crystal {
namespace {

// The locale name that decides numbers: the first of the variables that is
// set and not empty, as the C library takes it.
std::string_view NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* name = std::getenv(variable);
    if (name != nullptr && *name != '\0') return name;
  }
  return {};
}

// The first character of `text` in the character set of `locale`.
char32_t FirstCharacter(const char* text, locale_t locale) {
  const locale_t caller = ::uselocale(locale);
  std::mbstate_t state{};
  char32_t c = U'.';
  const std::size_t length = std::string_view(text).size();
  if (const std::size_t n = std::mbrtoc32(&c, text, length, &state); n == 0 || n > length) c = U'.';
  ::uselocale(caller);
  return c;
}

}  // namespace

char32_t UserDecimalSymbol() {
  const std::string_view name = NumericLocaleName();
  if (name.empty()) return U'.';
  // Both parts of the locale: the radix character is text in its codeset.
  const locale_t locale = ::newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, std::string(name).c_str(), nullptr);
  if (locale == nullptr) return U'.';  // a locale this system does not have
  const char32_t symbol = FirstCharacter(::nl_langinfo_l(RADIXCHAR, locale), locale);
  ::freelocale(locale);
  return symbol;
}

std::string_view DecimalSymbolSource() noexcept { return "the user's regional setting from LC_ALL, LC_NUMERIC, LANG"; }

}  // namespace crystal

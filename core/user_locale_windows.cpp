#include <windows.h>

#include "core/user_locale.h"

namespace crystal {

char32_t UserDecimalSymbol() {
  // The symbol may be up to three characters long; the first one counts,
  // a surrogate half included, which then matches no character of a field.
  wchar_t symbol[4] = {};
  if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 4) == 0 || symbol[0] == L'\0') return U'.';
  return static_cast<char32_t>(symbol[0]);
}

std::string_view DecimalSymbolSource() noexcept { return "the decimal symbol of the user's regional settings"; }

}  // namespace crystal

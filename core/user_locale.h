// The user's regional setting for numbers, read afresh at each call:
// user_locale_posix.cpp or user_locale_windows.cpp.
#pragma once

#include <string_view>

namespace crystal {

// The decimal symbol of the user's regional settings, one character; the
// point when the system gives none.
//
// Windows: the first character of GetLocaleInfoW's LOCALE_SDECIMAL for the
// user's default locale.
// Elsewhere: the radix character of the locale the environment names
// (LC_ALL, then LC_NUMERIC, then LANG, the first that is set and not empty),
// from the C library's locale data; the point for "C", "POSIX", none, or a
// locale the system does not have.
[[nodiscard]] char32_t UserDecimalSymbol();

// Where UserDecimalSymbol reads the symbol, in words for a help text.
[[nodiscard]] std::string_view DecimalSymbolSource() noexcept;

}  // namespace crystal

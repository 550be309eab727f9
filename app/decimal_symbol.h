// The decimal symbol of the parameter fields: the user's regional setting for
// numbers, looked up afresh at every use so that a change takes effect at the
// next command.
#pragma once

#include <QString>

namespace crystal {

// The locale that governs numbers: LC_ALL, else LC_NUMERIC, else LANG, the
// first that is set and not empty; "C" when none is.
[[nodiscard]] QString NumericLocaleName();

// The decimal symbol of a locale given by name ("ru_RU.UTF-8", "C").
[[nodiscard]] char32_t DecimalSymbolOf(const QString& localeName);

[[nodiscard]] char32_t UserDecimalSymbol();

}  // namespace crystal

// The user's regional setting for numbers, read afresh at each call.
#pragma once

namespace crystal {

// The decimal symbol of the locale the environment names (LC_ALL, then
// LC_NUMERIC, then LANG); the point when none is set or it is "C"/"POSIX".
[[nodiscard]] char32_t UserDecimalSymbol();

}  // namespace crystal

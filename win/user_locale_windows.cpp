// The user's decimal symbol from the regional settings, read afresh at each
// call, so that a change of the settings takes effect at the next command.
#include <windows.h>

#include "user_locale.h"

namespace crystal {

char32_t UserDecimalSymbol() {
  wchar_t symbol[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) <= 1) return U'.';
  if (symbol[0] >= 0xD800 && symbol[0] < 0xDC00 && symbol[1] >= 0xDC00 && symbol[1] < 0xE000) {
    return 0x10000 + ((static_cast<char32_t>(symbol[0]) - 0xD800) << 10) + (static_cast<char32_t>(symbol[1]) - 0xDC00);
  }
  return symbol[0];
}

}  // namespace crystal

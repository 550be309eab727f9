/*
 * Takes the decimal symbol from the first environment variable that names a locale, looked up
 * through QLocale.
 */
#include "user_locale.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace crystal {

char32_t UserDecimalSymbol() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QByteArray name = qgetenv(variable);
    // Set but empty counts as unset: the next variable decides.
    if (name.isEmpty()) continue;
    if (name == "C" || name.startsWith("C.") || name == "POSIX") return U'.';
    const QList<uint> point = QLocale(QString::fromLocal8Bit(name)).decimalPoint().toUcs4();
    return point.isEmpty() ? U'.' : static_cast<char32_t>(point.front());
  }
  return U'.';
}

}  // namespace crystal

#include "decimal_symbol.h"

#include <QLocale>
#include <QtGlobal>

namespace crystal {

QString NumericLocaleName() {
  // Qt's own system locale is read once at start, so the environment is asked here.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) return name;
  }
  return QStringLiteral("C");
}

char32_t DecimalSymbolOf(const QString& localeName) {
  const QList<uint> symbol = QLocale(localeName).decimalPoint().toUcs4();
  return symbol.isEmpty() ? U'.' : static_cast<char32_t>(symbol.front());
}

char32_t UserDecimalSymbol() { return DecimalSymbolOf(NumericLocaleName()); }

}  // namespace crystal

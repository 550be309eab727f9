/*
 * Formats a view's values twice, briefly for the field and line by line for its tool tip, both
 * through Number.
 */
#include "test_field.h"

#include <QLineEdit>

namespace crystal {
namespace {

QString Number(double value, char32_t decimalSymbol) {
  // 'g' drops trailing zeros and turns to an exponent for large values: with a comma, 1.5 gives
  // "1,5" and 1234567 gives "1,23457e+06".
  QString text = QString::number(value, 'g', 6);
  text.replace(u'.', QString::fromUcs4(&decimalSymbol, 1));
  return text;
}

}  // namespace

QString TakenViewText(const TakenView& view, char32_t decimalSymbol) {
  // The first arg fills %1 and %2 together; the next fills the lowest marker left, %3.
  return QStringLiteral("%1°; %2; %3")
      .arg(Number(view.AlphaDegrees, decimalSymbol), Number(view.Scale, decimalSymbol))
      .arg(view.AtomSize);
}

QString TakenViewToolTip(const TakenView& view, char32_t decimalSymbol) {
  return QStringLiteral("Alpha: %1° = %2 рад\nBeta: %3 рад\nМасштаб: %4\nРазмер атомов: %5 пикс.")
      .arg(Number(view.AlphaDegrees, decimalSymbol), Number(view.Alpha, decimalSymbol),
           Number(view.Beta, decimalSymbol), Number(view.Scale, decimalSymbol))
      .arg(view.AtomSize);
}

void ShowTakenView(QLineEdit& field, const TakenView& view, char32_t decimalSymbol) {
  field.setText(TakenViewText(view, decimalSymbol));
  field.setToolTip(TakenViewToolTip(view, decimalSymbol));
  field.setCursorPosition(0);  // the start stays in sight when the text is longer than the field
}

}  // namespace crystal

#include "form/test_field.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <system_error>

#include "core/utf8.h"

namespace crystal::form {
namespace {

// Six significant digits, the shorter of the plain and the exponent form,
// without trailing zeros, as printf's %g, but with a point whatever the C
// library's locale says (the Qt application object sets it from the
// environment), so that only `decimalSymbol` decides the symbol shown.
std::string Number(double value, char32_t decimalSymbol) {
  char buffer[32];
  const std::to_chars_result written =
      std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::general, 6);
  std::string text(std::begin(buffer), written.ptr);
  if (const auto point = text.find('.'); point != std::string::npos) text.replace(point, 1, Utf8(decimalSymbol));
  return text;
}

}  // namespace

std::string TakenViewText(const TakenView& view, char32_t decimalSymbol) {
  return Number(view.alphaDegrees, decimalSymbol) + "°; " + Number(view.scale, decimalSymbol) + "; " +
         std::to_string(view.atomSize);
}

std::string TakenViewToolTip(const TakenView& view, char32_t decimalSymbol) {
  return "Alpha: " + Number(view.alphaDegrees, decimalSymbol) + "° = " + Number(view.alpha, decimalSymbol) +
         " рад\nBeta: " + Number(view.beta, decimalSymbol) + " рад\nМасштаб: " + Number(view.scale, decimalSymbol) +
         "\nРазмер атомов: " + std::to_string(view.atomSize) + " пикс.";
}

std::string TakenViewInWords(const TakenView& view, char32_t decimalSymbol) {
  return "Alpha " + Number(view.alphaDegrees, decimalSymbol) + "°, масштаб " + Number(view.scale, decimalSymbol) +
         ", размер атомов " + std::to_string(view.atomSize) + " пикс.";
}

}  // namespace crystal::form

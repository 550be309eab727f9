#include "test_field.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <system_error>

namespace crystal::form {
namespace {

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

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

}  // namespace crystal::form

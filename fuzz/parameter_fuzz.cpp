// The parameter conversion on any text and any decimal symbol. Input: the
// symbol on the first line (one UTF-8 character, else up to four raw bytes
// taken as its code, so that values that are no character come too), the
// field's text after it. Properties: the conversion accepts exactly the texts
// of the field's form whose value fits the extended range; an accepted text
// has the value that strtold gives for it rewritten with a point, to the last
// bit; a rejected one raises the conversion error quoting the text whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/command_errors.h"
#include "core/parameters.h"
#include "fuzz/fuzz_input.h"

namespace {

using crystal::fuzz::Encode;
using crystal::fuzz::Require;

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The field's form, read as its rules say, to the text strtold reads:
// "[-]whole.fraction" "e" "[-]exponent"; nullopt when the form is not met.
std::optional<std::string> Rewrite(std::string_view text, std::string_view separator) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view t = text.substr(first, text.find_last_not_of(' ') + 1 - first);

  std::string out;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    if (t[0] == '-') out += '-';
    t.remove_prefix(1);
  }
  std::size_t i = 0;
  while (i < t.size() && Digit(t[i])) ++i;
  out.append(i == 0 ? "0" : t.substr(0, i));
  const bool hasSeparator = !separator.empty() && t.substr(i).starts_with(separator);
  if (i == 0 && !hasSeparator) return std::nullopt;
  out += '.';
  if (hasSeparator) {
    i += separator.size();
    while (i < t.size() && Digit(t[i])) out += t[i++];
  }
  int exponent = 0;
  bool exponentNegative = false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponentNegative = t[i++] == '-';
    for (; i < t.size() && Digit(t[i]) && exponent < 500; ++i) exponent = exponent * 10 + (t[i] - '0');
  }
  if (i != t.size()) return std::nullopt;
  out += 'e';
  if (exponentNegative) out += '-';
  out += std::to_string(exponent);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string_view::npos) return 0;
  const char32_t separator = crystal::fuzz::ReadSeparator(input.substr(0, lineEnd));
  const std::string_view text = input.substr(lineEnd + 1);

  std::optional<long double> expected;
  if (const auto rewritten = Rewrite(text, Encode(separator))) {
    const long double value = std::strtold(rewritten->c_str(), nullptr);
    if (!std::isinf(value)) expected = value;
  }

  try {
    const long double value = crystal::ConvertParameter(text, separator);
    Require(expected.has_value());
    Require(value == *expected ? std::signbit(value) == std::signbit(*expected)
                               : std::nextafter(value, *expected) == *expected);
  } catch (const crystal::ConversionError& e) {
    Require(!expected.has_value());
    Require(e.Message() == "'" + std::string(text) + "' is not a valid floating point value");
  }
  return 0;
}

// One character as the bytes it has in UTF-8 text, for the parameter fields'
// decimal symbol and the texts the window shows.
#pragma once

#include <string>

namespace crystal {

// One to four bytes; empty for a value that is no Unicode character (a
// surrogate code, or one beyond U+10FFFF), which therefore never stands in
// a text.
[[nodiscard]] std::string Utf8(char32_t c);

}  // namespace crystal

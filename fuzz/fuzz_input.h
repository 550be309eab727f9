// What the fuzz targets share: their check, and the user's decimal symbol as
// a line of their input spells it.
#pragma once

#include <string>
#include <string_view>

namespace crystal::fuzz {

// A property that fails ends the run as a crash, which the fuzzer keeps.
void Require(bool condition);

// The bytes of a character in UTF-8 text: empty for a code that is no
// character (a surrogate, or beyond U+10FFFF), which never stands in a text.
std::string Encode(char32_t c);

// The user's decimal symbol from a line of input: its one character, else the
// code that up to four raw bytes spell, least significant first, so that
// codes that are no character come too.
char32_t ReadSeparator(std::string_view line);

}  // namespace crystal::fuzz

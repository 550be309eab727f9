// UTF-8, in which the description of the window and the core keep their
// texts, to the UTF-16 of the system's wide calls and back.
#pragma once

#include <string>
#include <string_view>

namespace crystal {

[[nodiscard]] std::wstring Wide(std::string_view utf8);
[[nodiscard]] std::string Utf8FromWide(std::wstring_view utf16);

// One character, as one or two UTF-16 units.
[[nodiscard]] std::wstring WideChar(char32_t c);

// A text for a multi-line field: every "\n" becomes "\r\n".
[[nodiscard]] std::wstring WithWindowsLineEnds(std::wstring_view text);

}  // namespace crystal

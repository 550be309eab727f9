// One character as the bytes it has in UTF-8 text, for the parameter fields'
// decimal symbol and the texts the window shows; paths to and from UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace crystal {

// One to four bytes; empty for a value that is no Unicode character (a
// surrogate code, or one beyond U+10FFFF), which therefore never stands in
// a text.
[[nodiscard]] std::string Utf8(char32_t c);

// A path given as UTF-8 text: on Windows the UTF-16 name the wide file calls
// take, on POSIX the bytes as they are.
[[nodiscard]] std::filesystem::path PathFromUtf8(std::string_view utf8);

// A path as UTF-8 text, for the window, the help and the renderer's messages
// (on POSIX the bytes as they are).
[[nodiscard]] std::string Utf8(const std::filesystem::path& path);

}  // namespace crystal

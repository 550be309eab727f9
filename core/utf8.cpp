/*
 * Encodes single characters by hand and leaves paths to std::filesystem, going through char8_t
 * strings so that the bytes are taken as UTF-8.
 */
#include "core/utf8.h"

#include <cstdint>

namespace crystal {

std::string Utf8(char32_t c) {
  const auto byte = [](std::uint32_t v) { return static_cast<char>(v); };
  // Surrogates lie inside the three-byte range below, so they are turned away first.
  if (c >= 0xD800 && c < 0xE000) return {};
  if (c < 0x80) return {byte(c)};
  if (c < 0x800) return {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
  if (c < 0x10000) {
    // U+20AC becomes E2 82 AC.
    return {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
  }
  if (c < 0x110000) {
    return {byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
            byte(0x80 | (c & 0x3F))};
  }
  return {};
}

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

}  // namespace crystal

/*
 * Converts text between UTF-8 and UTF-16 with two system calls each way, the first measuring the
 * result and the second filling it; lengths are passed explicitly, so no terminator is counted.
 */
#include <windows.h>

#include "core/utf16.h"

namespace crystal {

std::wstring Wide(std::string_view utf8) {
  // The system call fails on a length of 0, so empty text returns early.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), static_cast<int>(out.size()));
  return out;
}

std::string Utf8FromWide(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  std::string out(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

std::wstring WideChar(char32_t c) {
  if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
  c -= 0x10000;
  // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
  return {static_cast<wchar_t>(0xD800 + (c >> 10)), static_cast<wchar_t>(0xDC00 + (c & 0x3FF))};
}

std::wstring WithWindowsLineEnds(std::wstring_view text) {
  std::wstring out;
  for (const wchar_t c : text) {
    // Expects bare "\n" ends: a "\r\n" would gain a second "\r".
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

}  // namespace crystal

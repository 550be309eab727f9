/*
 * Takes a line of fuzzer input as one UTF-8 character when decoding and encoding it again give the
 * same bytes, else packs its first bytes into a code; a failed check aborts the process.
 */
#include "fuzz/fuzz_input.h"

#include <cstddef>
#include <cstdlib>
#include <optional>

namespace crystal::fuzz {
namespace {

// One character of UTF-8 in two to four bytes, or nullopt.
std::optional<char32_t> DecodeOne(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s.empty() ? 0 : s[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || s.size() != length) return std::nullopt;
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (b & 0x3F);
  }
  return code;
}

bool IsCharacter(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c >= 0xE000); }

}  // namespace

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string Encode(char32_t c) {
  if (!IsCharacter(c)) return {};
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  std::string tail;
  char32_t lead = c;
  unsigned room = 0x3F;  // what the lead byte still holds
  // U+20AC sheds AC, then 82, and leaves 2, which fits the room of 0x0F; two tail bytes make the
  // marker E0 and the lead byte E2.
  while (lead > room) {
    tail.insert(tail.begin(), static_cast<char>(0x80 | (lead & 0x3F)));
    lead >>= 6;
    room >>= 1;
  }
  const unsigned marker = 0xFF00u >> (tail.size() + 1);
  return static_cast<char>((marker & 0xFF) | lead) + tail;
}

char32_t ReadSeparator(std::string_view line) {
  // An overlong form such as E0 80 80 decodes to 0 but encodes to one byte, so it falls to the raw
  // path. Plain ASCII goes there too and keeps its code.
  if (const auto code = DecodeOne(line); code && IsCharacter(*code) && Encode(*code) == line) return *code;
  char32_t raw = 0;
  for (std::size_t i = 0; i < line.size() && i < 4; ++i) {
    raw |= static_cast<char32_t>(static_cast<unsigned char>(line[i])) << (8 * i);
  }
  return raw;
}

}  // namespace crystal::fuzz

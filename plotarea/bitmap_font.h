// The plot area's one font: glyphs of 5 x 9 pixels, drawn the same on every
// system because they are part of the program. Capitals and digits stand in
// rows 0 to 6 above the baseline, small letters in rows 2 to 6 with their
// descenders in rows 7 and 8. Each glyph advances the pen by 6 columns.
#pragma once

#include <array>
#include <cstdint>

namespace crystal::font {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;
inline constexpr int kAdvance = 6;
inline constexpr int kBaseline = 7;  // rows above it: capitals and digits

// Row r of a glyph: bit 4 is its leftmost column, bit 0 its rightmost.
using GlyphRows = std::array<std::uint8_t, kGlyphHeight>;

// The glyph of a byte: the Latin letters, the digits, the space and a few
// signs (. , : ; - + ( ) / ? ' _); any other byte gets the glyph of '?'.
[[nodiscard]] const GlyphRows& GlyphOf(char c) noexcept;

// Whether `c` has a glyph of its own.
[[nodiscard]] bool HasGlyph(char c) noexcept;

}  // namespace crystal::font

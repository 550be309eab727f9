// Exact integer helpers for the rasterizer's geometry. Every coordinate the
// plot area receives is 32-bit; differences need 33 bits and the squared
// terms of a line's slope or an ellipse's equation need up to 128 bits, so the
// geometry runs in 64-bit and 128-bit integers and never in floating point.
#pragma once

#include <cmath>
#include <cstdint>

namespace crystal::raster::detail {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Rounds the quotient down; `d` must be positive.
[[nodiscard]] constexpr Int128 FloorDiv(Int128 n, Int128 d) noexcept {
  const Int128 q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Rounds the quotient up; `d` must be positive.
[[nodiscard]] constexpr Int128 CeilDiv(Int128 n, Int128 d) noexcept { return -FloorDiv(-n, d); }

[[nodiscard]] constexpr UInt128 Square(std::int64_t v) noexcept {
  const auto m = static_cast<UInt128>(v < 0 ? -static_cast<Int128>(v) : static_cast<Int128>(v));
  return m * m;
}

// The largest r with r * r <= v: a floating-point estimate, then made exact.
// Below 2^64 a double's square root is close enough and much cheaper.
[[nodiscard]] inline std::uint64_t ISqrt(UInt128 v) noexcept {
  std::uint64_t r = 0;
  if (v >> 64 == 0) {
    r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(static_cast<std::uint64_t>(v))));
  } else {
    const long double estimate = std::sqrt(static_cast<long double>(v));
    r = estimate >= 18446744073709551615.0L ? UINT64_MAX : static_cast<std::uint64_t>(estimate);
  }
  while (static_cast<UInt128>(r) * r > v) --r;
  while (r != UINT64_MAX && static_cast<UInt128>(r + 1) * (r + 1) <= v) ++r;
  return r;
}

}  // namespace crystal::raster::detail

/*
 * Reads x, y and z of each atom record from bytes in memory and compares two atom tables. Bytes
 * cuts the content into tokens, Evaluate turns each into a value or rejects it, and ReadReference
 * stores the values in the order read, so that an early end leaves the later fields alone. Tokens
 * are views into the caller's bytes, which must outlive the reading.
 */
#include "fuzz/reference_reading.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace crystal::fuzz {
namespace {

// One number token's meaning: nullopt when the syntax rejects it.
struct TokenValue {
  long double value = 0;
  bool overflows = false;  // too large for a double when it is stored
};

bool Digit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsFrom(std::string_view t, std::size_t i) {
  while (i < t.size() && Digit(t[i])) ++i;
  return i;
}

// Sign, whole digits, fraction and exponent are taken in turn, and anything left over rejects the
// token. Digits may be missing around the point, so "." and "e5" give zero, while "-" and "1e" are
// rejected.
std::optional<TokenValue> Evaluate(std::string_view t) {
  std::size_t i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i == t.size()) return std::nullopt;
  const std::size_t wholeEnd = DigitsFrom(t, i);
  const std::string_view whole = t.substr(i, wholeEnd - i);
  i = wholeEnd;
  std::string_view fraction;
  if (i < t.size() && t[i] == '.') {
    const std::size_t end = DigitsFrom(t, i + 1);
    fraction = t.substr(i + 1, end - i - 1);
    i = end;
  }
  bool exponentNegative = false;
  std::string_view exponentDigits;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) exponentNegative = t[i++] == '-';
    const std::size_t end = DigitsFrom(t, i);
    if (end == i) return std::nullopt;
    exponentDigits = t.substr(i, end - i);
    i = end;
  }
  if (i != t.size()) return std::nullopt;

  // The exponent as a number; nine digits or more put e far past the limits
  // even after the at most 64 fraction digits are taken off.
  const std::size_t significant = exponentDigits.find_first_not_of('0');
  const std::string_view exponentText =
      significant == std::string_view::npos ? "0" : exponentDigits.substr(significant);
  long long exponent = exponentText.size() > 8 ? 1'000'000'000LL : std::stoll(std::string(exponentText));
  if (exponentNegative) exponent = -exponent;
  const long long e = exponent - static_cast<long long>(fraction.size());
  const long double sign = negative ? -1.0L : 1.0L;
  // For "1.25e3", e is 3 - 2 = 1. Beyond these limits the digits no longer count: "0e5120" gives
  // infinity, stored without an overflow.
  if (e >= 5120) return TokenValue{sign * HUGE_VALL, false};
  if (e <= -5120) return TokenValue{sign * 0.0L, false};

  const std::string text = std::string(negative ? "-" : "") + std::string(whole.empty() ? "0" : whole) + "." +
                           std::string(fraction) + "e" + std::to_string(exponent);
  const long double value = std::strtold(text.c_str(), nullptr);
  if (std::isinf(value)) return TokenValue{value, true};  // beyond even the extended range
  // Where long double is the wider type, "1e400" is finite in it but infinite as a double, hence
  // an overflow.
  return TokenValue{value, std::isinf(static_cast<double>(value))};
}

class Bytes {
 public:
  explicit Bytes(std::string_view content) : content_(content.substr(0, content.find('\x1a'))) {}

  // The next token, or nullopt at the end of the file.
  std::optional<std::string_view> Token() {
    while (pos_ < content_.size() && Blank(content_[pos_])) ++pos_;
    if (pos_ == content_.size()) return std::nullopt;
    // A run of 70 characters comes out as two tokens, of 64 and 6.
    const std::size_t start = pos_;
    while (pos_ < content_.size() && pos_ - start < 64 && !Blank(content_[pos_])) ++pos_;
    return content_.substr(start, pos_ - start);
  }

  void SkipLine() {
    const std::size_t lf = content_.find('\n', pos_);
    pos_ = lf == std::string_view::npos ? content_.size() : lf + 1;
  }

 private:
  static bool Blank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

  std::string_view content_;
  std::size_t pos_ = 0;
};

}  // namespace

ReferenceReading ReadReference(std::span<const unsigned char> bytes, PlotState& s) {
  Bytes file({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  for (int k = 1; k <= kAtomCount; ++k) {
    bool rejected = false;
    for (AtomArray* column : {&s.x, &s.y, &s.z}) {
      const std::optional<std::string_view> token = file.Token();
      // At the end of the file a missing number reads as zero and is no error.
      std::optional<TokenValue> v = token ? Evaluate(*token) : TokenValue{};
      if (!v) {
        // A rejected number is stored as zero and the record is read on, so an overflow later in
        // the same record is what gets reported.
        rejected = true;
        v = TokenValue{};
      }
      if (v->overflows) return {ReferenceReading::End::kOverflow, 0};
      (*column)[k] = static_cast<double>(v->value);
    }
    // Tokens may run over several lines; only what follows z on its own line is dropped.
    file.SkipLine();
    if (rejected) return {ReferenceReading::End::kInvalidNumericInput, k};
  }
  return {};
}

namespace {

bool WithinLastBit(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return false;
  // Zeros of opposite sign compare equal, so their signs are checked apart.
  return a == b ? std::signbit(a) == std::signbit(b) : std::nextafter(a, b) == b;
}

}  // namespace

bool SameAtoms(const PlotState& got, const PlotState& expected, int skipped) {
  for (int k = 1; k <= kAtomCount; ++k) {
    // Records count from 1, so a skipped value of 0 leaves none out.
    if (k == skipped) continue;
    if (!WithinLastBit(got.x[k], expected.x[k]) || !WithinLastBit(got.y[k], expected.y[k]) ||
        !WithinLastBit(got.z[k], expected.z[k])) {
      return false;
    }
  }
  return true;
}

}  // namespace crystal::fuzz

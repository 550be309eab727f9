// Reading a short text from its front, as the number syntaxes of the
// parameter fields and of the coordinate file both do: each Take* consumes
// what it names and reports whether, or what, it took.
#pragma once

#include <optional>
#include <string_view>

namespace crystal {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : rest_(text) {}

  [[nodiscard]] bool AtEnd() const { return rest_.empty(); }

  // The whole of `token`, when the text goes on with it; never an empty one.
  bool Take(std::string_view token) {
    if (token.empty() || !rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  // One character when it is among `chars`; it is stored in `taken` if given.
  bool TakeOneOf(std::string_view chars, char* taken = nullptr) {
    if (rest_.empty() || chars.find(rest_.front()) == std::string_view::npos) return false;
    if (taken != nullptr) *taken = rest_.front();
    rest_.remove_prefix(1);
    return true;
  }

  // An optional + or -; true when it was a minus.
  bool TakeSign() {
    char sign = '+';
    TakeOneOf("+-", &sign);
    return sign == '-';
  }

  // One digit's value, when a digit comes next.
  std::optional<int> TakeDigit() {
    if (rest_.empty() || !IsDigit(rest_.front())) return std::nullopt;
    const int digit = rest_.front() - '0';
    rest_.remove_prefix(1);
    return digit;
  }

  // The run of digits that comes next, possibly empty.
  std::string_view TakeDigits() {
    std::size_t n = 0;
    while (n < rest_.size() && IsDigit(rest_[n])) ++n;
    const std::string_view digits = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return digits;
  }

  void SkipSpaces() {
    while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
  }

 private:
  std::string_view rest_;
};

}  // namespace crystal

// The base of the program's errors: every failure that ends a command, from
// the plot area's raster up to the commands. Each carries the exact text that
// the error box shows (before the box adds its final period); the kind name is
// what the start-up failure box prints for an error that escapes the window's
// building.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace crystal {

class Error : public std::runtime_error {
 public:
  explicit Error(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
  [[nodiscard]] virtual std::string_view KindName() const noexcept = 0;

  // The whole message. what() ends at the first NUL character, which a
  // field's text quoted in the message may hold.
  [[nodiscard]] std::string_view Message() const noexcept { return message_; }

 private:
  std::string message_;
};

}  // namespace crystal

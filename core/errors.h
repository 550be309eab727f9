// The errors that end a command. Each carries the exact text that the error
// box shows (before the box adds its final period); the kind name is what the
// start-up failure box prints for an error that escapes the window's building.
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

// A failure of the coordinate file, with the host's or the reader's code.
class IoError final : public Error {
 public:
  explicit IoError(int code);
  [[nodiscard]] int Code() const noexcept { return code_; }
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EInOutError"; }

 private:
  int code_;
};

// A parameter text that is not a number; the message quotes the whole text.
class ConversionError final : public Error {
 public:
  explicit ConversionError(std::string_view text);
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EConvertError"; }
};

class InvalidOperationError final : public Error {
 public:
  InvalidOperationError() : Error("Invalid floating point operation") {}
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EInvalidOp"; }
};

class DivisionByZeroError final : public Error {
 public:
  DivisionByZeroError() : Error("Floating point division by zero") {}
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EZeroDivide"; }
};

class OverflowError final : public Error {
 public:
  OverflowError() : Error("Floating point overflow") {}
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EOverflow"; }
};

// Message() of the program's errors, what() of any other.
[[nodiscard]] std::string_view MessageOf(const std::exception& error) noexcept;

// The text the error box shows: the message with a period appended when its
// last character's code lies above that of "." (a letter, a digit, "?", ":").
[[nodiscard]] std::string WithFinalPeriod(std::string_view message);

// The message of an I/O error code: the fixed texts, else "I/O error <code>".
[[nodiscard]] std::string IoErrorMessage(int code);

}  // namespace crystal

// The errors of the commands: the coordinate file's, the parameters' and the
// arithmetic's, all of the program's error family (program_error.h).
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "plotarea/program_error.h"

namespace crystal {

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

// The I/O error table: the codes the host's failures map onto (on Windows
// they are the system's own error codes) and the reader's own.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;  // "Invalid filename": a folder of the path is missing
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;  // no right to read, or the path names no regular file
inline constexpr int kReadBeyondEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumericInput = 106;  // a token that is no number

// The message of an I/O error code: the fixed texts, else "I/O error <code>".
[[nodiscard]] std::string IoErrorMessage(int code);

}  // namespace crystal

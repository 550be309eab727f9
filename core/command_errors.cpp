/*
 * Turns I/O codes and rejected parameter texts into messages fixed when the error is constructed,
 * and reads the message back from a caught exception.
 */
#include "core/command_errors.h"

namespace crystal {

std::string IoErrorMessage(int code) {
  switch (code) {
    case kFileNotFound: return "File not found";
    case kPathNotFound: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kAccessDenied: return "File access denied";
    case kReadBeyondEnd: return "Read beyond end of file";
    case kDiskFull: return "Disk full";
    case kInvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

std::string WithFinalPeriod(std::string_view message) {
  std::string text(message);
  // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed and would get no
  // period; "!" (0x21) gets none either way.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

std::string_view MessageOf(const std::exception& error) noexcept {
  // The pointer form yields null on a mismatch instead of throwing, as noexcept requires.
  if (const auto* own = dynamic_cast<const Error*>(&error)) return own->Message();
  return error.what();
}

// The base is built before code_, so the message comes from the parameter.
IoError::IoError(int code) : Error(IoErrorMessage(code)), code_(code) {}

namespace {

// Built by appending: GCC 12 at -O2 and above warns wrongly (-Wrestrict)
// about "'" + std::string(text).
std::string ConversionMessage(std::string_view text) {
  std::string message = "'";
  message.append(text).append("' is not a valid floating point value");
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text) : Error(ConversionMessage(text)) {}

}  // namespace crystal

// What the program says about itself and its errors: the application title,
// the error box's report and the start-up failure box's text. UTF-8.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace crystal::session {

// The system's lower case of a UTF-8 text: the letters of every script, not
// only ASCII's, which only the system's own tables know.
using LowerCase = std::function<std::string(std::string_view)>;

// The title from the program file's path: the part after the last path
// separator of the system, cut at its first ".", every character after the
// first in lower case ("/opt/CRYSTAL.EXE" gives "Crystal", "/usr/bin/crystal"
// "crystal").
[[nodiscard]] std::string ApplicationTitle(std::string_view programPath, const LowerCase& lower);

// The error box's title and text.
struct ErrorReport {
  std::string title;
  std::string text;
  friend bool operator==(const ErrorReport&, const ErrorReport&) = default;
};

// An error that ended a command, under `title`: its whole message (a NUL
// character in a quoted field text included) with the final period rule.
[[nodiscard]] ErrorReport ReportOf(const std::exception& error, std::string title);

// The message of an error that is no std::exception.
inline constexpr std::string_view kUnknownErrorMessage = "Unknown error";

inline constexpr std::string_view kStartupFailureTitle = "Application Error";

// The name of an error's kind as the start-up failure box shows it: the
// program's own name for its errors, else the C++ type's name.
[[nodiscard]] std::string ErrorKindName(const std::exception& error);

// "Exception <kind> in module <module> at <address>.\n<message>" with a final
// "." unless the message is empty or already ends in one; the address in 16
// upper-case hexadecimal digits.
[[nodiscard]] std::string StartupFailureText(std::string_view kindName, std::string_view module, std::uintptr_t address,
                                             std::string_view message);

// The start-up failure box for `error`, which kept the window from being
// built: under kStartupFailureTitle, the error's kind and message, the
// module the program file at `programPath` is and the `address` that stands
// for the start-up in it.
[[nodiscard]] ErrorReport StartupFailureReport(const std::exception& error, std::string_view programPath,
                                               std::uintptr_t address);

}  // namespace crystal::session

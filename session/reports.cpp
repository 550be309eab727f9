/*
 * Builds the application title and the texts of the error boxes from a program path and an
 * exception. StartupFailureReport gathers the kind, module and message and leaves the layout to
 * StartupFailureText, while ReportOf needs only the message. Case conversion comes in as a
 * function, so nothing here depends on the system's tables.
 */
#include "session/reports.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "core/command_errors.h"
#include "plotarea/program_error.h"

namespace crystal::session {
namespace {

// Windows takes either slash between folders; POSIX only "/".
constexpr std::string_view kPathSeparators =
    std::filesystem::path::preferred_separator == '\\' ? std::string_view("\\/") : std::string_view("/");

// The length in bytes of the UTF-8 sequence that `lead` starts.
std::size_t SequenceLength(char lead) {
  // The tests run from the highest lead byte down, so the first match gives the length; ASCII and
  // continuation bytes fall through to 1.
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xF0) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC0) return 2;
  return 1;
}

// The part of a program's path after its last separator.
std::string_view FileName(std::string_view path) {
  const std::size_t separator = path.find_last_of(kPathSeparators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. On a non-zero
  // status the raw type name is returned instead.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  if (status == 0) return name.get();
#endif
  return type.name();
}

}  // namespace

std::string ApplicationTitle(std::string_view programPath, const LowerCase& lower) {
  std::string_view name = FileName(programPath);
  // Without a "." find gives npos and the whole name stays; a name that begins with "." becomes
  // empty and gives an empty title.
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  // The minimum keeps a sequence cut short at the end of the name from reaching past it.
  const std::size_t first = std::min(SequenceLength(name.front()), name.size());
  return std::string(name.substr(0, first)) + lower(name.substr(first));
}

ErrorReport ReportOf(const std::exception& error, std::string title) {
  return {std::move(title), WithFinalPeriod(MessageOf(error))};
}

std::string ErrorKindName(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error)) return std::string(known->KindName());
  // The argument is a reference to a polymorphic type, so typeid gives the thrown object's own
  // type, not std::exception.
  return TypeName(typeid(error));
}

std::string StartupFailureText(std::string_view kindName, std::string_view module, std::uintptr_t address,
                               std::string_view message) {
  // Sixteen digits and the terminating NUL.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(address));
  std::string text = "Exception ";
  text += kindName;
  text += " in module ";
  text += module;
  text += " at ";
  text += hex;
  text += ".\n";
  text += message;
  if (!message.empty() && message.back() != '.') text += '.';
  return text;
}

ErrorReport StartupFailureReport(const std::exception& error, std::string_view programPath, std::uintptr_t address) {
  return {std::string(kStartupFailureTitle),
          StartupFailureText(ErrorKindName(error), FileName(programPath), address, MessageOf(error))};
}

}  // namespace crystal::session

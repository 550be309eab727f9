// Which coordinate file the commands read, and how the window names it: the
// program's own file at its fixed location, or one the user chose on the
// command line or by dropping it on the window.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/coordinate_file.h"

namespace crystal::session {

// The window's command line (without the program's name) names the file to
// read with its first argument that is no option. "Open with" and a drop on
// the program's icon pass one file; of several, a user expects the first to
// open, and the rest are ignored. Arguments that begin with "-" are options
// the toolkit did not take (--version is answered before), and are ignored;
// after "--" every argument is a name, so that "-- -cell.txt" names
// "-cell.txt". Empty when no argument names a file.
[[nodiscard]] std::optional<std::string> FileArgument(std::span<const std::string> args);

// The file the window reads from its start: the one its command line names
// (FileArgument, UTF-8), else the program's own.
[[nodiscard]] CoordinateFile StartFile(std::span<const std::string> args);

// StaticText1's text and tool tip. A chosen file's name may be shortened to
// fit the notice's frame; the caption is shown as it is.
struct FileNotice {
  std::string text;
  std::string toolTip;
  bool chosen = false;
  friend bool operator==(const FileNotice&, const FileNotice&) = default;
};

// For the program's own file the notice keeps its caption; a chosen file it
// names. The tool tip gives the full path of either.
[[nodiscard]] FileNotice NoticeOf(const CoordinateFile& file);

}  // namespace crystal::session

// Which coordinate file the commands read, and how the window names it: the
// program's own file at its fixed location, or one the user chose on the
// command line or by dropping it on the window.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/coordinate_file.h"
#include "core/structure.h"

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

// StaticText1's text and tool tip. A text that names the file may be
// shortened in its middle to fit the notice's frame; the caption is shown as
// it is.
struct FileNotice {
  std::string text;
  std::string toolTip;
  bool namesFile = false;  // else the text is the notice's caption
  friend bool operator==(const FileNotice&, const FileNotice&) = default;
};

// A chosen file the notice names. For the program's own file it keeps its
// caption where that tells the truth, on Windows, where the file is on drive
// C; elsewhere it gives the file's full path, so that a user who has no file
// there yet sees where to put it. The tool tip gives the full path of either.
[[nodiscard]] FileNotice NoticeOf(const CoordinateFile& file);

// The notice of `structure`, read from the file at `path`: its name, its
// formula and space group, and, when the file holds several data blocks,
// which it was read from ("NaCl — Na Cl, F m -3 m (блок данных «rocksalt»,
// 2 из 3)"). The tool tip gives the file's full path.
[[nodiscard]] FileNotice NoticeOf(const Structure& structure, const std::filesystem::path& path);

}  // namespace crystal::session

// The coordinate file: 18 records of three numbers (x, y, z) in plain bytes,
// the point as decimal separator whatever the user's settings. Read whole,
// strictly forward, into the atom table at every reading; never written.
#pragma once

#include <filesystem>

#include "core/plot_state.h"

namespace crystal {

class FileHost;  // the host's open/read/close, a seam for tests

// Where the program reads its coordinate file on this system: on Windows
// c:\solidstate.txt, elsewhere solidstate.txt in the user's home folder
// ($HOME, else the home folder of the password database).
[[nodiscard]] std::filesystem::path CoordinateFileLocation();

// Whether that location is on drive C, as the window's designed notice says
// ("Solidstate.txt" on drive C): on Windows it is; elsewhere the window
// names the location itself.
[[nodiscard]] bool CoordinateFileOnDriveC() noexcept;

class CoordinateFile {
 public:
  // The file at exactly `path`, standing for the program's own file: on
  // Windows it is opened by its ANSI name, as the fixed location always is,
  // and the window keeps its fixed notice. Through the system's files or
  // `host`.
  explicit CoordinateFile(std::filesystem::path path);
  CoordinateFile(std::filesystem::path path, FileHost& host);

  // A file the user chose: on the command line, by a drop on the window or
  // the renderer's --file. It is opened by its full name, so that any name
  // opens (on Windows the UTF-16 one, whatever the ANSI code page holds), and
  // the window names it.
  [[nodiscard]] static CoordinateFile Chosen(std::filesystem::path path);

  // The program's own file at CoordinateFileLocation(). The window names it
  // "Solidstate.txt" and Windows ignores case in names, so where no file of
  // the exact name exists, a file of that folder whose name matches ignoring
  // ASCII case is read instead: the first such name in byte order, looked up
  // anew at every reading.
  [[nodiscard]] static CoordinateFile AtProgramLocation();

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }
  [[nodiscard]] bool IsChosen() const noexcept { return chosen_; }

  // Fills x, y, z of the 18 records, raising IoError or OverflowError at the
  // reading's check points; the file is closed on every path.
  void ReadInto(PlotState& s) const;

 private:
  // The file to open at this reading.
  [[nodiscard]] std::filesystem::path PathToOpen() const;

  std::filesystem::path path_;
  FileHost* host_;
  bool anyCaseName_ = false;
  bool chosen_ = false;
};

}  // namespace crystal

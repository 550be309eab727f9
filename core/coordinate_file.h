// The coordinate file: 18 records of three numbers (x, y, z) in plain bytes,
// the point as decimal separator whatever the user's settings. Read whole,
// strictly forward, into the atom table at every reading; never written.
#pragma once

#include <filesystem>

#include "plot_state.h"

namespace crystal {

class FileHost;  // the host's open/read/close, a seam for tests

// Where the program reads its coordinate file on this system: on Windows
// c:\solidstate.txt, elsewhere solidstate.txt in the user's home folder
// ($HOME, else the home folder of the password database).
[[nodiscard]] std::filesystem::path CoordinateFileLocation();

class CoordinateFile {
 public:
  // The file at exactly `path`, through the system's files or `host`.
  explicit CoordinateFile(std::filesystem::path path);
  CoordinateFile(std::filesystem::path path, FileHost& host);

  // The program's own file at CoordinateFileLocation(). The window names it
  // "Solidstate.txt" and Windows ignores case in names, so where no file of
  // the exact name exists, a file of that folder whose name matches ignoring
  // ASCII case is read instead: the first such name in byte order, looked up
  // anew at every reading.
  [[nodiscard]] static CoordinateFile AtProgramLocation();

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

  // Fills x, y, z of the 18 records, raising IoError or OverflowError at the
  // reading's check points; the file is closed on every path.
  void ReadInto(PlotState& s) const;

 private:
  // The file to open at this reading.
  [[nodiscard]] std::filesystem::path PathToOpen() const;

  std::filesystem::path path_;
  FileHost* host_;
  bool anyCaseName_ = false;
};

}  // namespace crystal

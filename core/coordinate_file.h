// The coordinate file: 18 records of three numbers (x, y, z) in plain bytes,
// the point as decimal separator whatever the user's settings. Read whole,
// strictly forward, into the atom table at every reading; never written.
#pragma once

#include <filesystem>

#include "plot_state.h"

namespace crystal {

class FileHost;  // the host's open/read/close, a seam for tests

// Where the program reads its coordinate file on this system.
[[nodiscard]] std::filesystem::path CoordinateFileLocation();

class CoordinateFile {
 public:
  explicit CoordinateFile(std::filesystem::path path);
  CoordinateFile(std::filesystem::path path, FileHost& host);

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

  // Fills x, y, z of the 18 records, raising IoError or OverflowError at the
  // reading's check points; the file is closed on every path.
  void ReadInto(PlotState& s) const;

 private:
  std::filesystem::path path_;
  FileHost* host_;
};

}  // namespace crystal

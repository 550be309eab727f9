// What the tests of the coordinate file share: sample records, a throwaway
// folder for real files, the code of a failed reading.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "errors.h"

namespace crystal {

// Atom k of the sample file is (k, k + 0.25, -10k): exact in a double.
inline std::string SampleRecord(int k, std::string_view separator = " ") {
  std::ostringstream out;
  out << k << separator << k << ".25" << separator << -10 * k;
  return out.str();
}

inline std::string SampleRecords(int count, std::string_view lineEnd = "\n", std::string_view separator = " ") {
  std::string text;
  for (int k = 1; k <= count; ++k) text += SampleRecord(k, separator) + std::string(lineEnd);
  return text;
}

// The code of the IoError that `read` raises, 0 when it raises none.
template <class Read>
int IoCodeOf(Read&& read) {
  try {
    read();
  } catch (const IoError& e) {
    return e.Code();
  }
  return 0;
}

// A new folder in the system's temporary folder, removed with all it holds.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const auto candidate = std::filesystem::temp_directory_path() / ("coordfile-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) path_ = candidate;  // false: the name was taken
    }
    if (path_.empty()) throw std::runtime_error("no new temporary folder");
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace crystal

#include "testsupport/temp_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace crystal::testing {

// A random name, tried until one is free: create_directory reports whether
// it made the folder, so a name another run took is never shared.
TempFolder::TempFolder(std::string_view prefix) {
  std::random_device random;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) path_ = std::move(candidate);
  }
  if (path_.empty()) throw std::runtime_error("cannot make a new folder for " + std::string(prefix));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& name, std::string_view bytes) const {
  std::filesystem::path file = path_ / name;
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace crystal::testing

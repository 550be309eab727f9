// A folder of its own under the system's temporary folder, made with a name
// no other run can have and removed with everything in it at the end, so
// that two test runs at once never meet.
#pragma once

#include <filesystem>
#include <string_view>

namespace crystal::testing {

class TempFolder {
 public:
  // `prefix` starts the folder's name, to tell whose it is.
  explicit TempFolder(std::string_view prefix);
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

  // Writes `bytes` to the file `name` in the folder; returns its path.
  std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace crystal::testing

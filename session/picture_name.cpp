#include "session/picture_name.h"

#include <algorithm>

namespace crystal::session {
namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return text.size() >= ending.size() &&
         std::ranges::equal(text.substr(text.size() - ending.size()), ending, {}, lower, lower);
}

}  // namespace

std::string_view Ending(PictureFormat format) noexcept { return format == PictureFormat::Svg ? ".svg" : ".png"; }

SaveTarget CompleteFileName(std::string_view path, PictureFormat chosen) {
  for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
    if (EndsWithIgnoringCase(path, Ending(format))) return {std::string(path), format};
  }
  return {std::string(path) + std::string(Ending(chosen)), chosen};
}

}  // namespace crystal::session

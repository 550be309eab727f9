/*
 * Matches and completes file name endings, comparing ASCII letters without regard to case. Ending
 * supplies the text both for recognising a type and for appending it, so the two cannot drift
 * apart.
 */
#include "session/picture_name.h"

#include <algorithm>

namespace crystal::session {
namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The size test must come first, because the subtraction is unsigned and would wrap for a
  // shorter text.
  return text.size() >= ending.size() &&
         std::ranges::equal(text.substr(text.size() - ending.size()), ending, {}, lower, lower);
}

}  // namespace

std::string_view Ending(PictureFormat format) noexcept {
  switch (format) {
    case PictureFormat::Png: return ".png";
    case PictureFormat::Svg: return ".svg";
    case PictureFormat::Gif: return kGifEnding;
  }
  return ".png";
}

std::optional<PictureFormat> FormatNamedBy(std::string_view name) {
  // GIF is left out, as it is no still picture's type: "turn.gif" saved as PNG becomes
  // "turn.gif.png".
  for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
    if (EndsWithIgnoringCase(name, Ending(format))) return format;
  }
  return std::nullopt;
}

SaveTarget CompleteFileName(std::string_view path, PictureFormat chosen) {
  if (const std::optional<PictureFormat> named = FormatNamedBy(path)) return {std::string(path), *named};
  return {std::string(path) + std::string(Ending(chosen)), chosen};
}

bool NamesGif(std::string_view name) { return EndsWithIgnoringCase(name, kGifEnding); }

std::string WithGifEnding(std::string_view path) {
  return NamesGif(path) ? std::string(path) : std::string(path) + std::string(kGifEnding);
}

}  // namespace crystal::session

// The saved picture's file name and the file type it names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "picture/picture_file.h"

namespace crystal::session {

// The ending of each type, with its point: ".png", ".svg", ".gif".
[[nodiscard]] std::string_view Ending(PictureFormat format) noexcept;

// The still picture's type whose ending `name` has, in any letter case
// ("cell.SVG" is SVG); empty for a name with neither ending.
[[nodiscard]] std::optional<PictureFormat> FormatNamedBy(std::string_view name);

struct SaveTarget {
  std::string path;  // UTF-8
  PictureFormat format = PictureFormat::Png;
  friend bool operator==(const SaveTarget&, const SaveTarget&) = default;
};

// A name that ends in ".png" or ".svg", in any letter case, keeps its ending
// and is of that type whatever type was chosen in the dialog; any other name
// gets the ending of the chosen type.
[[nodiscard]] SaveTarget CompleteFileName(std::string_view path, PictureFormat chosen);

// A turn's animation (turn_gif.h) is a GIF file, named by this ending in any
// letter case; a name without it gets it.
inline constexpr std::string_view kGifEnding = ".gif";
[[nodiscard]] bool NamesGif(std::string_view name);
[[nodiscard]] std::string WithGifEnding(std::string_view path);

}  // namespace crystal::session

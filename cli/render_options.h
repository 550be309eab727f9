// The renderer's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/commands.h"
#include "picture/picture_file.h"

namespace crystal::cli {

enum class Command : std::uint8_t { Axes, Copies };

struct RenderOptions {
  std::string alpha, scale, size;   // as typed into the three fields
  std::optional<std::string> file;  // default: the program's coordinate file
  std::int32_t clientWidth = kDesignedClientWidth;
  std::int32_t clientHeight = kDesignedClientHeight;
  // The decimal symbol of the three texts: the point, whatever the machine,
  // unless --decimal names another; empty for "--decimal system", the
  // user's regional setting, as the window reads its fields.
  std::optional<char32_t> decimal = U'.';
  std::optional<std::string> output;  // .png or .svg, or .gif for a turn
  PictureOptions picture;             // how the output is written
  // --turn: a full turn, a frame every `step` degrees, written as a GIF.
  struct Turn {
    double step = 0;
    int frames = 0;
  };
  std::optional<Turn> turn;
  bool calls = false;
  bool help = false;
  bool version = false;
  std::vector<Command> commands;
};

// Throws std::invalid_argument with a message for the user on a usage error:
// among others, a run that would leave nothing, with neither -o nor --calls.
[[nodiscard]] RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

[[nodiscard]] std::string RenderUsage();

}  // namespace crystal::cli

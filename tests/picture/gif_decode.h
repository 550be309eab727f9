// Reads an animated GIF back through giflib's decoder and composes its
// frames as a browser shows them, for comparing each with a still picture
// pixel for pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace crystal::test {

struct DecodedGif {
  int width = 0, height = 0;
  // The loop count of the application extension that browsers follow: 0
  // for forever; empty without one.
  std::optional<int> loops;
  // Each frame as shown: 0xAARRGGBB words, the clear ones 0x00FFFFFF, as a
  // PNG file with a transparent background decodes (png_decode.h).
  std::vector<std::vector<std::uint32_t>> frames;
  std::vector<int> delays;  // each frame's, in hundredths of a second
};

// Empty when giflib cannot read the bytes or a frame reaches past the screen.
[[nodiscard]] std::optional<DecodedGif> DecodeGif(std::string_view bytes);

}  // namespace crystal::test

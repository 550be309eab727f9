// The animated GIF of a turn: every frame decodes, composed as a browser
// shows it, to exactly the pixels of its still's PNG file with the same
// options; the animation loops forever; a frame stores only what changed.
#include "picture/animated_gif.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/saved_rows.h"
#include "tests/picture/gif_decode.h"

namespace crystal {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGrey = 0xFF808080u, kWhite = 0xFFFFFFFFu;

void Paint(Raster& raster, std::int32_t x, std::int32_t y, std::uint32_t colour) {
  raster.Data()[static_cast<std::size_t>(y) * raster.Width() + x] = colour;
  raster.SetCover(y, x, x + 1, Cover::Figure);
}

// Frame `frame` of a scene `width`×`height`.
using Scene = std::function<void(Raster&, int frame)>;

// A red dot walking right on a grey line, beside a white disc's centre (a
// figure's white, which stays opaque on a clear background).
void WalkingDot(Raster& raster, int frame) {
  for (std::int32_t x = 0; x < raster.Width(); ++x) Paint(raster, x, raster.Height() - 1, kGrey);
  Paint(raster, frame % raster.Width(), 1, kRed);
  Paint(raster, 0, 0, kWhite);
}

// A frame that changes nothing, then one that changes one pixel.
void StillThenOnePixel(Raster& raster, int frame) {
  Paint(raster, 2, 2, kBlue);
  if (frame == 2) Paint(raster, 4, 1, kRed);
}

// As many colours as a frame's table holds with its transparent entry, over
// the first 16×16 pixels.
void ManyColours(Raster& raster, int frame) {
  for (std::uint32_t i = 0; i < 256; ++i) {
    Paint(raster, static_cast<std::int32_t>(i % 16), static_cast<std::int32_t>(i / 16),
          0xFF000000u | (i % 255 + static_cast<std::uint32_t>(frame)));
  }
}

std::vector<std::uint32_t> StillPixels(const Raster& raster, const PictureOptions& options) {
  SavedRows rows(raster, options);
  std::vector<std::uint32_t> pixels;
  for (std::int32_t y = 0; y < rows.Height(); ++y) {
    const std::uint32_t* row = rows.Row(y / rows.Zoom());
    pixels.insert(pixels.end(), row, row + rows.Width());
  }
  return pixels;
}

struct GifCase {
  const char* name;
  std::int32_t width, height;
  int frames;
  Scene scene;
  friend void PrintTo(const GifCase& c, std::ostream* os) { *os << c.name; }
};

class AnimatedGifOfFrames : public ::testing::TestWithParam<GifCase> {};

TEST_P(AnimatedGifOfFrames, EachFrameShowsItsStillAndTheWholeLoopsForever) {
  const GifCase& c = GetParam();
  for (const PictureOptions options :
       {PictureOptions{1, false}, PictureOptions{1, true}, PictureOptions{3, false}, PictureOptions{2, true}}) {
    SCOPED_TRACE("zoom " + std::to_string(options.zoom) + (options.transparentBackground ? ", clear" : ""));
    AnimatedGif gif(c.width, c.height, options, 7);
    std::vector<std::vector<std::uint32_t>> stills;
    for (int frame = 0; frame < c.frames; ++frame) {
      Raster raster(c.width, c.height);
      c.scene(raster, frame);
      gif.Add(raster);
      stills.push_back(StillPixels(raster, options));
    }
    const auto decoded = test::DecodeGif(gif.Finish());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, c.width * options.zoom);
    EXPECT_EQ(decoded->height, c.height * options.zoom);
    EXPECT_EQ(decoded->loops, 0);
    EXPECT_EQ(decoded->delays, std::vector<int>(c.frames, 7));
    ASSERT_EQ(decoded->frames.size(), stills.size());
    for (std::size_t frame = 0; frame < stills.size(); ++frame) {
      EXPECT_TRUE(decoded->frames[frame] == stills[frame]) << "frame " << frame;
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scenes, AnimatedGifOfFrames, ::testing::Values(
    GifCase{"WalkingDot",        9, 4, 12, WalkingDot},
    GifCase{"StillThenOnePixel", 6, 5,  3, StillThenOnePixel},
    GifCase{"Blank",             3, 2,  2, [](Raster&, int) {}},
    GifCase{"OnePixel",          1, 1,  2, [](Raster& r, int f) { if (f == 1) Paint(r, 0, 0, kRed); }},
    GifCase{"ManyColours",      16, 16, 2, ManyColours}),
    [](const auto& named) { return std::string(named.param.name); });
// clang-format on

// A frame like the one before stores one transparent pixel, and one that
// changes a pixel little more: a few dozen bytes each.
TEST(AnimatedGif, AFrameStoresOnlyWhatChanged) {
  const auto size = [](int frames) {
    AnimatedGif gif(633, 575, {}, 2);
    for (int frame = 0; frame < frames; ++frame) {
      Raster raster(633, 575);
      StillThenOnePixel(raster, frame);
      gif.Add(raster);
    }
    return gif.Finish().size();
  };
  EXPECT_LT(size(2) - size(1), 40U);
  EXPECT_LT(size(3) - size(2), 40U);
}

TEST(AnimatedGif, AFrameOfMoreColoursThanItsTableHoldsIsRefused) {
  AnimatedGif gif(17, 16, {}, 2);
  Raster raster(17, 16);
  ManyColours(raster, 0);  // and the background's white beside them
  try {
    gif.Add(raster);
    FAIL() << "a frame of 256 colours was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), kTooManyGifColours);
  }
}

TEST(AnimatedGif, AZoomOutsideOneToEightOrAFrameOfAnotherSizeIsRefused) {
  EXPECT_THROW(AnimatedGif(4, 4, {0, false}, 2), std::invalid_argument);
  EXPECT_THROW(AnimatedGif(4, 4, {9, false}, 2), std::invalid_argument);
  AnimatedGif gif(4, 4, {}, 2);
  EXPECT_THROW(gif.Add(Raster(4, 5)), std::invalid_argument);
}

}  // namespace
}  // namespace crystal

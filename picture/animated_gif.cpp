#include "picture/animated_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>

#include "picture/saved_rows.h"

namespace crystal {
namespace {

// The colour table's entry 0 is the transparent one: a pixel a frame leaves
// as it was, or the clear background. Its colour is white, what a viewer
// that ignores transparency shows for the background.
constexpr GifPixelType kTransparentIndex = 0;
constexpr int kMostColours = 255;

// A GIF's colour table has a power of two entries, at least two.
int TableBits(std::size_t entries) {
  int bits = 1;
  while ((std::size_t{1} << bits) < entries) ++bits;
  return bits;
}

// giflib's writer: no exception may cross its C frames, so running out of
// memory is a short write, which it reports as a failure; Check rethrows.
int Append(GifFileType* gif, const GifByteType* data, int length) {
  auto* sink = static_cast<AnimatedGif::Sink*>(gif->UserData);
  try {
    sink->bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
  } catch (const std::bad_alloc&) {
    sink->outOfMemory = true;
    return 0;
  }
}

void Check(int result, GifFileType* gif) {
  if (result != GIF_OK) {
    if (static_cast<AnimatedGif::Sink*>(gif->UserData)->outOfMemory || gif->Error == E_GIF_ERR_NOT_ENOUGH_MEM) {
      throw std::bad_alloc();
    }
    throw std::runtime_error(std::string("GIF: ") + GifErrorString(gif->Error));
  }
}

struct MapFreer {
  void operator()(ColorMapObject* map) const noexcept { GifFreeMapObject(map); }
};

// The transparent entry, then `colours` (0xAARRGGBB, opaque) in their order.
std::unique_ptr<ColorMapObject, MapFreer> ColourTable(const std::vector<std::uint32_t>& colours) {
  std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(1 << TableBits(colours.size() + 1), nullptr));
  if (!map) throw std::bad_alloc();
  std::fill_n(map->Colors, map->ColorCount, GifColorType{0xFF, 0xFF, 0xFF});
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t c = colours[i];
    map->Colors[i + 1] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                          static_cast<GifByteType>(c)};
  }
  return map;
}

}  // namespace

void AnimatedGif::Closer::operator()(GifFileType* gif) const noexcept { EGifCloseFile(gif, nullptr); }

AnimatedGif::AnimatedGif(std::int32_t width, std::int32_t height, const PictureOptions& options, int delayCentiseconds)
    : width_(width), height_(height), options_(options), delay_(delayCentiseconds) {
  CheckZoom(options.zoom);
  int error = 0;
  gif_.reset(EGifOpen(&sink_, Append, &error));
  if (!gif_) throw std::runtime_error(std::string("GIF: ") + GifErrorString(error));
  EGifSetGifVersion(gif_.get(), true);
  Check(EGifPutScreenDesc(gif_.get(), width * options.zoom, height * options.zoom, 8, 0, nullptr), gif_.get());
  // The application extension by which every browser loops the animation,
  // here forever (a count of 0).
  constexpr std::string_view kLoopApplication = "NETSCAPE2.0";
  std::array<GifByteType, 3> loopForever{1, 0, 0};
  Check(EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE), gif_.get());
  Check(EGifPutExtensionBlock(gif_.get(), static_cast<int>(kLoopApplication.size()), kLoopApplication.data()),
        gif_.get());
  Check(EGifPutExtensionBlock(gif_.get(), static_cast<int>(loopForever.size()), loopForever.data()), gif_.get());
  Check(EGifPutExtensionTrailer(gif_.get()), gif_.get());
}

AnimatedGif::~AnimatedGif() = default;

void AnimatedGif::Add(const Raster& frame) {
  if (frame.Width() != width_ || frame.Height() != height_) throw std::invalid_argument("a frame of another size");
  current_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  SavedRows rows(frame, {kMinZoom, options_.transparentBackground});
  for (std::int32_t y = 0; y < height_; ++y) {
    std::copy_n(rows.Row(y), width_, current_.begin() + std::ptrdiff_t{y} * width_);
  }
  const Rectangle rectangle = DrawnRectangle();
  const std::vector<std::uint32_t> colours = ColoursIn(rectangle);
  PutControl();
  PutRows(rectangle, colours);
  previous_.swap(current_);
}

std::string AnimatedGif::Finish() {
  int error = 0;
  if (EGifCloseFile(gif_.release(), &error) != GIF_OK) {
    if (sink_.outOfMemory) throw std::bad_alloc();
    throw std::runtime_error(std::string("GIF: ") + GifErrorString(error));
  }
  return std::move(sink_.bytes);
}

// On an opaque background a frame draws what changed since the frame before
// (the first, everything); on a transparent one, everything a figure covers.
bool AnimatedGif::Drawn(std::size_t pixel) const noexcept {
  if (options_.transparentBackground) return (current_[pixel] >> 24) != 0;
  return previous_.empty() || current_[pixel] != previous_[pixel];
}

// The smallest rectangle around the pixels the frame draws; a frame that
// draws none stores one transparent pixel, as a GIF frame has at least one.
AnimatedGif::Rectangle AnimatedGif::DrawnRectangle() const noexcept {
  std::int32_t left = width_, right = -1, top = height_, bottom = -1;
  for (std::int32_t y = 0; y < height_; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    std::int32_t first = 0;
    while (first < width_ && !Drawn(row + static_cast<std::size_t>(first))) ++first;
    if (first == width_) continue;
    std::int32_t last = width_ - 1;
    while (!Drawn(row + static_cast<std::size_t>(last))) --last;
    left = std::min(left, first), right = std::max(right, last);
    top = std::min(top, y), bottom = y;
  }
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The colours the frame draws in `rectangle`, in ascending order.
std::vector<std::uint32_t> AnimatedGif::ColoursIn(const Rectangle& rectangle) const {
  std::vector<std::uint32_t> colours;
  for (std::int32_t y = rectangle.top; y < rectangle.top + rectangle.height; ++y) {
    for (std::int32_t x = rectangle.left; x < rectangle.left + rectangle.width; ++x) {
      const std::size_t pixel =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      if (!Drawn(pixel)) continue;
      const std::uint32_t colour = current_[pixel];
      // The plot's long runs of one colour skip the search.
      if (!colours.empty() && colours.back() == colour) continue;
      if (std::ranges::find(colours, colour) != colours.end()) continue;
      if (colours.size() == kMostColours) throw std::runtime_error(std::string(kTooManyGifColours));
      colours.push_back(colour);
    }
  }
  std::ranges::sort(colours);
  return colours;
}

// How long the frame shows, and what becomes of it when the next comes: on
// an opaque background it stays under the next, which draws only what
// changes; on a transparent one its rectangle is cleared, so that a pixel a
// figure left shows the background again.
void AnimatedGif::PutControl() {
  const GraphicsControlBlock control{options_.transparentBackground ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT, false,
                                     delay_, kTransparentIndex};
  std::array<GifByteType, 4> extension{};
  EGifGCBToExtension(&control, extension.data());
  Check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension.size()), extension.data()),
        gif_.get());
}

// The rectangle at the zoom: each row of indices made once at zoom 1 width
// times the zoom, and put `zoom` times.
void AnimatedGif::PutRows(const Rectangle& rectangle, const std::vector<std::uint32_t>& colours) {
  const int zoom = options_.zoom;
  const auto map = ColourTable(colours);
  Check(EGifPutImageDesc(gif_.get(), rectangle.left * zoom, rectangle.top * zoom, rectangle.width * zoom,
                         rectangle.height * zoom, false, map.get()),
        gif_.get());
  std::vector<GifPixelType> line(static_cast<std::size_t>(rectangle.width) * static_cast<std::size_t>(zoom));
  for (std::int32_t y = rectangle.top; y < rectangle.top + rectangle.height; ++y) {
    // A pixel the frame draws takes its colour's index; one it leaves as it
    // was takes the transparent index, unless it has the colour of the index
    // before it, which then runs on: long runs of one index pack best.
    GifPixelType index = kTransparentIndex;
    std::uint32_t indexColour = 0;
    auto out = line.begin();
    for (std::int32_t x = rectangle.left; x < rectangle.left + rectangle.width; ++x, out += zoom) {
      const std::size_t pixel =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      const std::uint32_t colour = current_[pixel];
      if (Drawn(pixel)) {
        if (index == kTransparentIndex || colour != indexColour) {
          index = static_cast<GifPixelType>(1 + (std::ranges::lower_bound(colours, colour) - colours.begin()));
          indexColour = colour;
        }
      } else if (colour != indexColour) {
        index = kTransparentIndex;
      }
      std::fill_n(out, zoom, index);
    }
    for (int copy = 0; copy < zoom; ++copy) {
      Check(EGifPutLine(gif_.get(), line.data(), static_cast<int>(line.size())), gif_.get());
    }
  }
}

}  // namespace crystal

// An animated GIF made a frame at a time, for a turn of the view kept as an
// animation: the window's «Сохранить вращение…» and the renderer's --turn
// both write through here, so both give the same bytes. giflib encodes on
// both systems (Debian's library on Linux, its Debian source compiled into
// the Windows build), so the files are equal to the byte.
//
// Each frame stores only the rectangle where it differs from the frame
// before, with a colour table of its own holding the colours that rectangle
// draws: on an opaque background a frame leaves the pixels it does not
// change transparent over the frame before; on a transparent one each frame
// clears its own rectangle when the next comes and draws every pixel a
// figure covers, the clear ones transparent. Only two frames' pixels at
// zoom 1 are held, and one row at the zoom: the memory the encoder needs
// grows with the zoom only by a row and the file it writes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_file.h"
#include "plotarea/raster.h"

struct GifFileType;

namespace crystal {

// A frame of a GIF draws at most 255 colours, one entry of its table being
// the transparent one; a frame that needs more is refused with this message.
inline constexpr std::string_view kTooManyGifColours =
    "В кадре вращения больше 255 цветов, а в кадре GIF их умещается не больше";

class AnimatedGif {
 public:
  // Frames of rasters `width`×`height` pixels, written at `options`' zoom
  // and background (as the PNG file of each would be), each shown for
  // `delayCentiseconds`, the whole looping forever. Throws
  // std::invalid_argument for a zoom outside kMinZoom..kMaxZoom.
  AnimatedGif(std::int32_t width, std::int32_t height, const PictureOptions& options, int delayCentiseconds);
  AnimatedGif(const AnimatedGif&) = delete;
  AnimatedGif& operator=(const AnimatedGif&) = delete;
  ~AnimatedGif();

  // Adds `frame`, a raster of the size given. Throws std::runtime_error
  // with kTooManyGifColours, or when giflib fails otherwise, and
  // std::bad_alloc when memory runs out.
  void Add(const Raster& frame);

  // The file's bytes, the frames added so far; after it nothing more is added.
  [[nodiscard]] std::string Finish();

  // What giflib writes into, through a callback that lets no exception out.
  struct Sink {
    std::string bytes;
    bool outOfMemory = false;
  };

 private:
  struct Closer {
    void operator()(GifFileType* gif) const noexcept;
  };
  struct Rectangle {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
  };

  [[nodiscard]] bool Drawn(std::size_t pixel) const noexcept;
  [[nodiscard]] Rectangle DrawnRectangle() const noexcept;
  [[nodiscard]] std::vector<std::uint32_t> ColoursIn(const Rectangle& rectangle) const;
  void PutControl();
  void PutRows(const Rectangle& rectangle, const std::vector<std::uint32_t>& colours);

  std::int32_t width_, height_;
  PictureOptions options_;
  int delay_;
  Sink sink_;
  std::unique_ptr<GifFileType, Closer> gif_;
  // The frame being added and the frame before, as their PNG files' pixels
  // at zoom 1 (saved_rows.h); `previous_` is empty before the first frame.
  std::vector<std::uint32_t> current_, previous_;
};

}  // namespace crystal

/*
 * Giflib pulls the bytes through a callback and decodes the whole file at once; the frames are
 * then drawn in order onto one canvas of the screen's size. That canvas carries over from frame to
 * frame, so an image that covers only part of the screen still yields a full picture. A failed
 * read, a missing colour table or an image past the screen's edge gives up the whole result, not
 * just one frame.
 */
#include "tests/picture/gif_decode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace crystal::test {
namespace {

constexpr std::uint32_t kClear = 0x00FFFFFFu;

struct Reader {
  std::string_view bytes;
};

// Near the end it hands over fewer bytes than asked, down to 0, which giflib takes as a read
// error.
int Read(GifFileType* gif, GifByteType* buffer, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const std::size_t n = std::min(reader->bytes.size(), static_cast<std::size_t>(length));
  std::memcpy(buffer, reader->bytes.data(), n);
  reader->bytes.remove_prefix(n);
  return static_cast<int>(n);
}

struct Closer {
  void operator()(GifFileType* gif) const noexcept { DGifCloseFile(gif, nullptr); }
};

// The count sits in the block after the name, low byte first: data bytes 1, 44, 1 give 44 + 256 =
// 300.
std::optional<int> LoopCount(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1) {
      return data.Bytes[1] | (data.Bytes[2] << 8);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<DecodedGif> DecodeGif(std::string_view bytes) {
  Reader reader{bytes};
  int error = 0;
  const std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&reader, Read, &error));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK) return std::nullopt;
  DecodedGif decoded{gif->SWidth, gif->SHeight, std::nullopt, {}, {}};
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, kClear);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    if (!decoded.loops) decoded.loops = LoopCount(image);
    // These defaults stand for an image without a graphics control block: no index equals
    // NO_TRANSPARENT_COLOR, so none is skipped as transparent.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif.get(), i, &control);
    const GifImageDesc& place = image.ImageDesc;
    const ColorMapObject* map = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
    if (map == nullptr || place.Left + place.Width > gif->SWidth || place.Top + place.Height > gif->SHeight) {
      return std::nullopt;
    }
    for (int y = 0; y < place.Height; ++y) {
      for (int x = 0; x < place.Width; ++x) {
        const int index = image.RasterBits[static_cast<std::size_t>(y) * place.Width + x];
        // A skipped pixel keeps what earlier frames left there.
        if (index == control.TransparentColor || index >= map->ColorCount) continue;
        const GifColorType c = map->Colors[index];
        canvas[static_cast<std::size_t>(place.Top + y) * gif->SWidth + place.Left + x] =
            0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
      }
    }
    // Copied before disposal, which changes only what the next frame is drawn over.
    decoded.frames.push_back(canvas);
    decoded.delays.push_back(control.DelayTime);
    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = 0; y < place.Height; ++y) {
        std::fill_n(canvas.begin() + static_cast<std::ptrdiff_t>(place.Top + y) * gif->SWidth + place.Left, place.Width,
                    kClear);
      }
    }
  }
  return decoded;
}

}  // namespace crystal::test

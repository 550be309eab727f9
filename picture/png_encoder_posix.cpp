// The PNG encoder on Linux: libpng, writing into memory.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "picture/saved_rows.h"

namespace crystal {
namespace {

// libpng reports its failures by longjmp, which must not cross a C++ frame
// that owns anything; so the encoder's state lives in plain structures, and
// a failure to grow the output is turned into a libpng error after the
// exception is gone.
struct Sink {
  std::string bytes;
  bool outOfMemory = false;
};

void Append(png_structp png, png_bytep data, std::size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  try {
    sink->bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    sink->outOfMemory = true;
  }
  if (sink->outOfMemory) png_error(png, "out of memory");
}

void Flush(png_structp /*png*/) {}

// Silent: the caller reports the failure, and warnings have no reader.
[[noreturn]] void Fail(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void NoWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The plot has a handful of colours: as a palette image of 1, 2 or 4 bits
// a pixel its data is an eighth to a sixteenth of the RGB form's, which zlib
// packs several times faster; decoded, every pixel is the same colour.
constexpr std::size_t kMostPaletteColours = 16;

// The raster's colours in the order they first appear, which is the order
// of the palette.
class Palette {
 public:
  // Empty when the picture has more colours than a small palette holds.
  // `rows` are at zoom 1, as the colours are the same at any zoom.
  static std::optional<Palette> Of(SavedRows& rows) {
    Palette palette;
    // `last` starts other than the first pixel, so that the first is looked up.
    std::uint32_t last = ~*rows.Row(0);
    for (std::int32_t y = 0; y < rows.Height(); ++y) {
      const std::uint32_t* pixel = rows.Row(y);
      for (const std::uint32_t* const end = pixel + rows.Width(); pixel != end; ++pixel) {
        if (*pixel == last) continue;  // the plot's long runs of one colour skip the search
        last = *pixel;
        if (!palette.IndexOf(last) && !palette.Add(last)) return std::nullopt;
      }
    }
    return palette;
  }

  [[nodiscard]] int Depth() const noexcept { return count_ <= 2 ? 1 : count_ <= 4 ? 2 : 4; }

  // The entries' opacity, for the file's transparency chunk; empty when
  // every entry is opaque.
  [[nodiscard]] std::vector<png_byte> Alphas() const {
    std::vector<png_byte> alphas;
    for (std::size_t i = 0; i < count_; ++i) alphas.push_back(static_cast<png_byte>(colours_[i] >> 24));
    if (std::all_of(alphas.begin(), alphas.end(), [](png_byte alpha) { return alpha == 0xFF; })) alphas.clear();
    return alphas;
  }

  [[nodiscard]] std::vector<png_color> Entries() const {
    std::vector<png_color> entries;
    for (std::size_t i = 0; i < count_; ++i) {
      entries.push_back({static_cast<png_byte>(colours_[i] >> 16), static_cast<png_byte>(colours_[i] >> 8),
                         static_cast<png_byte>(colours_[i])});
    }
    return entries;
  }

  // One row of pixels as indices of `Depth()` bits, the leftmost pixel in
  // the high bits of the first byte; the row has pixels, and every pixel's
  // colour is in the palette.
  void PackRow(const std::uint32_t* pixels, std::size_t width, unsigned char* packed) const noexcept {
    const int depth = Depth();
    unsigned bits = 0;
    int filled = 0;
    std::uint32_t last = ~pixels[0];
    unsigned index = 0;
    for (std::size_t x = 0; x < width; ++x) {
      if (pixels[x] != last) {
        last = pixels[x];
        index = static_cast<unsigned>(*IndexOf(last));
      }
      bits = bits << depth | index;
      filled += depth;
      if (filled == 8) {
        *packed++ = static_cast<unsigned char>(bits);
        bits = 0;
        filled = 0;
      }
    }
    if (filled != 0) *packed = static_cast<unsigned char>(bits << (8 - filled));
  }

 private:
  [[nodiscard]] std::optional<std::size_t> IndexOf(std::uint32_t colour) const noexcept {
    for (std::size_t i = 0; i < count_; ++i) {
      if (colours_[i] == colour) return i;
    }
    return std::nullopt;
  }

  bool Add(std::uint32_t colour) noexcept {
    if (count_ == colours_.size()) return false;
    colours_[count_++] = colour;
    return true;
  }

  std::array<std::uint32_t, kMostPaletteColours> colours_{};
  std::size_t count_ = 0;
};

void SetUpEncoder(png_structp png, Sink& sink) {
  png_set_write_fn(png, &sink, Append, Flush);
  // Measured on the sample picture, palette form: its packed rows are long
  // runs of the background's index, which zlib's run-length strategy finds
  // without hashing; it spends a third less time in zlib than level 3's
  // matching, the fastest level before it, for a file 8% larger (6.2 kB
  // against 5.8 kB; level 6 gives 5.0 kB two thirds slower). The filters make
  // packed pixels neither smaller nor faster.
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
}

void SetHeader(png_structp png, png_infop info, const SavedRows& rows, int depth, int colourType) {
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.Width()), static_cast<png_uint_32>(rows.Height()), depth,
               colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
}

// What the palette form needs besides the rows, made before libpng's state
// exists, as making it may throw.
struct IndexedForm {
  Palette palette;
  std::vector<png_color> entries;
  std::vector<png_byte> alphas;    // none when every colour is opaque
  std::vector<unsigned char> row;  // one packed row
};

IndexedForm IndexedFormOf(const Palette& palette, const SavedRows& rows) {
  const std::size_t bits = static_cast<std::size_t>(rows.Width()) * static_cast<std::size_t>(palette.Depth());
  return {palette, palette.Entries(), palette.Alphas(), std::vector<unsigned char>((bits + 7) / 8)};
}

// The rows are packed one at a time into the form's row, so that the picture
// is never held twice.
bool WriteIndexed(png_structp png, png_infop info, Sink& sink, SavedRows& rows, IndexedForm& form) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  SetUpEncoder(png, sink);
  SetHeader(png, info, rows, form.palette.Depth(), PNG_COLOR_TYPE_PALETTE);
  png_set_PLTE(png, info, form.entries.data(), static_cast<int>(form.entries.size()));
  if (!form.alphas.empty()) {
    png_set_tRNS(png, info, form.alphas.data(), static_cast<int>(form.alphas.size()), nullptr);
  }
  png_write_info(png, info);
  const auto width = static_cast<std::size_t>(rows.Width());
  for (std::int32_t y = 0; y < rows.SourceHeight(); ++y) {
    form.palette.PackRow(rows.Row(y), width, form.row.data());
    for (int copy = 0; copy < rows.Zoom(); ++copy) png_write_row(png, form.row.data());
  }
  png_write_end(png, info);
  return true;
}

// Any other picture as 8-bit RGB, or RGBA with a transparent background. The
// rows are 0xAARRGGBB words, in memory B, G, R and A, the opaque pictures'
// A a filler byte that the encoder drops.
bool WriteTrueColour(png_structp png, png_infop info, Sink& sink, SavedRows& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  SetUpEncoder(png, sink);
  SetHeader(png, info, rows, 8, rows.Transparent() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
  png_write_info(png, info);
  png_set_bgr(png);
  if (!rows.Transparent()) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (std::int32_t y = 0; y < rows.SourceHeight(); ++y) {
    const auto* row = reinterpret_cast<png_const_bytep>(rows.Row(y));
    for (int copy = 0; copy < rows.Zoom(); ++copy) png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string EncodePng(const Raster& raster, const PictureOptions& options) {
  if (raster.Width() <= 0 || raster.Height() <= 0) throw std::runtime_error(std::string(kNoPixelsForPng));
  // Everything that may throw is done before libpng's state exists.
  SavedRows unzoomed(raster, {kMinZoom, options.transparentBackground});
  const std::optional<Palette> palette = Palette::Of(unzoomed);
  SavedRows rows(raster, options);
  std::optional<IndexedForm> indexed;
  if (palette) indexed = IndexedFormOf(*palette, rows);
  Sink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, NoWarning);
  if (png == nullptr) throw std::bad_alloc();
  png_infop info = png_create_info_struct(png);
  const bool madeInfo = info != nullptr;
  const bool written =
      madeInfo && (indexed ? WriteIndexed(png, info, sink, rows, *indexed) : WriteTrueColour(png, info, sink, rows));
  png_destroy_write_struct(&png, &info);
  if (sink.outOfMemory || !madeInfo) throw std::bad_alloc();
  if (!written) throw std::runtime_error("the PNG encoder failed");
  return std::move(sink.bytes);
}

}  // namespace crystal

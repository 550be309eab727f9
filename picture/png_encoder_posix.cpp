// The PNG encoder on Linux: libpng, writing into memory.
#include <png.h>

#include <array>
#include <csetjmp>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "picture_file.h"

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

struct IndexedImage {
  std::vector<png_color> palette;
  int depth = 0;                    // bits a pixel: 1, 2 or 4
  std::size_t stride = 0;           // bytes a row
  std::vector<unsigned char> rows;  // packed, the leftmost pixel in the high bits
};

// Empty when the raster has more colours than a small palette holds.
std::optional<IndexedImage> Indexed(const Raster& raster) {
  std::array<std::uint32_t, kMostPaletteColours> colours{};
  std::size_t count = 0;
  const auto indexOf = [&](std::uint32_t pixel) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < count; ++i) {
      if (colours[i] == pixel) return i;
    }
    if (count == colours.size()) return std::nullopt;
    colours[count] = pixel;
    return count++;
  };

  const auto width = static_cast<std::size_t>(raster.Width()), height = static_cast<std::size_t>(raster.Height());
  std::vector<unsigned char> indices(width * height);
  // Other than the first pixel, so that the first is looked up; a raster
  // without pixels has none to read.
  std::uint32_t last = indices.empty() ? 0 : ~raster.Data()[0];
  std::size_t lastIndex = 0;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const std::uint32_t pixel = raster.Data()[i];
    if (pixel != last) {  // the plot's long runs of one colour skip the search
      const auto index = indexOf(pixel);
      if (!index) return std::nullopt;
      last = pixel;
      lastIndex = *index;
    }
    indices[i] = static_cast<unsigned char>(lastIndex);
  }

  IndexedImage image;
  image.depth = count <= 2 ? 1 : count <= 4 ? 2 : 4;
  for (std::size_t i = 0; i < count; ++i) {
    image.palette.push_back({static_cast<png_byte>(colours[i] >> 16), static_cast<png_byte>(colours[i] >> 8),
                             static_cast<png_byte>(colours[i])});
  }
  const auto depth = static_cast<std::size_t>(image.depth);
  image.stride = (width * depth + 7) / 8;
  image.rows.assign(image.stride * height, 0);
  for (std::size_t y = 0; y < height; ++y) {
    unsigned char* row = &image.rows[y * image.stride];
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t bit = x * depth;
      row[bit / 8] |= static_cast<unsigned char>(indices[y * width + x] << (8 - depth - bit % 8));
    }
  }
  return image;
}

void SetUpEncoder(png_structp png, Sink& sink) {
  png_set_write_fn(png, &sink, Append, Flush);
  // Measured on the sample picture (bench/picture_bench.cpp), palette form:
  // zlib's level 3 is as fast as level 1 with a tenth smaller files (5.8 kB),
  // level 6 is two thirds slower for 5.0 kB, level 9 six times slower; the
  // filters make packed pixels neither smaller nor faster.
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
}

void SetHeader(png_structp png, png_infop info, const Raster& raster, int depth, int colourType) {
  png_set_IHDR(png, info, static_cast<png_uint_32>(raster.Width()), static_cast<png_uint_32>(raster.Height()), depth,
               colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
}

bool WriteIndexed(png_structp png, png_infop info, Sink& sink, const Raster& raster, const IndexedImage& image) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  SetUpEncoder(png, sink);
  SetHeader(png, info, raster, image.depth, PNG_COLOR_TYPE_PALETTE);
  png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
  png_write_info(png, info);
  for (std::size_t y = 0; y < static_cast<std::size_t>(raster.Height()); ++y) {
    png_write_row(png, &image.rows[y * image.stride]);
  }
  png_write_end(png, info);
  return true;
}

// Any other picture as 8-bit RGB. The raster's pixels are 0xFFRRGGBB words,
// in memory B, G, R and a filler byte that the encoder drops.
bool WriteRgb(png_structp png, png_infop info, Sink& sink, const Raster& raster) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  SetUpEncoder(png, sink);
  SetHeader(png, info, raster, 8, PNG_COLOR_TYPE_RGB);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (std::int32_t y = 0; y < raster.Height(); ++y) {
    png_write_row(png, reinterpret_cast<png_const_bytep>(raster.Data() + std::ptrdiff_t{y} * raster.Width()));
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string EncodePng(const Raster& raster) {
  // Everything that may throw is done before libpng's state exists.
  const std::optional<IndexedImage> indexed = Indexed(raster);
  Sink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, NoWarning);
  if (png == nullptr) throw std::bad_alloc();
  png_infop info = png_create_info_struct(png);
  const bool madeInfo = info != nullptr;
  const bool written =
      madeInfo && (indexed ? WriteIndexed(png, info, sink, raster, *indexed) : WriteRgb(png, info, sink, raster));
  png_destroy_write_struct(&png, &info);
  if (sink.outOfMemory || !madeInfo) throw std::bad_alloc();
  if (!written) throw std::runtime_error("the PNG encoder failed");
  return std::move(sink.bytes);
}

}  // namespace crystal

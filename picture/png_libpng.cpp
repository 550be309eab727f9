// The PNG encoder on Linux: libpng, writing into memory.
#include <png.h>

#include <csetjmp>
#include <new>
#include <stdexcept>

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

// The raster's pixels are 0xFFRRGGBB words, in memory B, G, R, and a filler
// byte that the encoder drops. Zlib's level 3 with the Sub filter alone is
// several times faster than the defaults on the plot's long runs of one
// colour, and its files are hardly larger (see bench/process_bench).
bool WriteImage(png_structp png, png_infop info, Sink& sink, const Raster& raster) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &sink, Append, Flush);
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(raster.Width()), static_cast<png_uint_32>(raster.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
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
  Sink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, NoWarning);
  if (png == nullptr) throw std::bad_alloc();
  png_infop info = png_create_info_struct(png);
  const bool madeInfo = info != nullptr;
  const bool written = madeInfo && WriteImage(png, info, sink, raster);
  png_destroy_write_struct(&png, &info);
  if (sink.outOfMemory || !madeInfo) throw std::bad_alloc();
  if (!written) throw std::runtime_error("the PNG encoder failed");
  return std::move(sink.bytes);
}

}  // namespace crystal

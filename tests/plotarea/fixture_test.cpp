// The plot area against rasters that Windows GDI drew from the same calls
// (fixtures/make-fixtures renders them): every pixel must agree.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plotarea/plot_area.h"

namespace crystal {
namespace {

// The build must define CRYSTAL_PIXEL_FIXTURES as a string literal naming the fixture folder,
// without a trailing slash, as the test adds one itself.
const std::string kFixtures = CRYSTAL_PIXEL_FIXTURES;

// Pixels run row by row from the top, width * height of them, so two images of the same size can
// be compared index by index.
struct Image {
  std::int32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, as the raster holds them
};

std::string Gunzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path);
  std::string bytes;
  char buffer[1 << 16];
  // gzread gives 0 at the end and -1 on an error, and both end the loop. Data cut short this way
  // is caught later by ReadPpm's "short raster" check.
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  gzclose(file);
  return bytes;
}

// A binary PPM (P6, maxval 255) as the renderer writes it.
Image ReadPpm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  Image image;
  in >> magic >> image.width >> image.height >> maxval;
  // Extraction stops right after the maxval digits, so the one whitespace byte that ends the
  // header must be dropped here. Otherwise every colour byte would be read one place late.
  in.get();
  if (magic != "P6" || maxval != 255) throw std::runtime_error("not a P6 raster");
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (std::uint32_t& pixel : image.pixels) {
    unsigned char rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    // The bytes 12 34 56 (hex) become 0xFF123456. The opaque top byte is set because the drawn
    // raster's words carry it too.
    pixel = 0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
  }
  // A failed read leaves the stream failed, so one check after the loop covers every pixel.
  if (!in) throw std::runtime_error("short raster");
  return image;
}

// Leaves a raster in the temporary folder for a look at a failure.
std::string WritePpm(const Image& image, const std::string& name) {
  const std::string path = testing::TempDir() + name + ".ppm";
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  for (const std::uint32_t pixel : image.pixels) {
    // Each cast keeps the low eight bits of the shifted word, so the top byte is left out:
    // 0xFF123456 is written as 12 34 56.
    const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
    out.write(rgb, 3);
  }
  return path;
}

// Replays a call list on a plot area of the size its first line names.
Image Replay(const std::string& path) {
  std::ifstream in(path);
  std::string hash, word;
  std::int32_t width = 0, height = 0;
  in >> hash >> word >> width >> height;
  PlotArea area(width, height);
  // Asking for the canvas is what creates the raster, so Picture() below is not null even for a
  // list without calls.
  TCanvas& canvas = area.Canvas();
  std::string op;
  while (in >> op) {
    std::int64_t a = 0, b = 0, c = 0, d = 0;
    if (op == "pen") {
      std::string color;
      in >> a >> color;
      canvas.Pen().SetWidth(static_cast<std::int32_t>(a));
      // Base 0 lets the prefix decide: 0x means hexadecimal, a plain number decimal.
      canvas.Pen().SetColor(static_cast<TColor>(std::stoul(color, nullptr, 0)));
    } else if (op == "fill") {
      in >> a >> b >> c >> d;
      canvas.FillRect(TRect{static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), static_cast<std::int32_t>(c),
                            static_cast<std::int32_t>(d)});
    } else if (op == "move" || op == "line") {
      in >> a >> b;
      // A line starts where the last move or line ended, so the calls must be replayed strictly in
      // file order.
      const auto x = static_cast<std::int32_t>(a), y = static_cast<std::int32_t>(b);
      op == "move" ? canvas.MoveTo(x, y) : canvas.LineTo(x, y);
    } else if (op == "ellipse") {
      in >> a >> b >> c >> d;
      canvas.Ellipse(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), static_cast<std::int32_t>(c),
                     static_cast<std::int32_t>(d));
    } else {
      // Skipping an unknown word would make its operands read as the next calls. The brush and
      // text lines that CallListWriter can write end up here too.
      throw std::runtime_error("bad call " + op);
    }
  }
  const Raster& raster = *area.Picture();
  return Image{raster.Width(), raster.Height(),
               std::vector<std::uint32_t>(raster.Data(), raster.Data() + raster.Width() * raster.Height())};
}

class GdiFixture : public testing::TestWithParam<const char*> {};

TEST_P(GdiFixture, EveryPixelAgrees) {
  const std::string name = GetParam();
  const Image expected = ReadPpm(Gunzip(kFixtures + "/" + name + ".ppm.gz"));
  const Image actual = Replay(kFixtures + "/" + name + ".calls");
  // These must be ASSERTs: the loop below indexes the actual pixels by the expected count and
  // would run past the end of a smaller picture.
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  std::size_t mismatches = 0;
  std::ostringstream first;
  for (std::size_t k = 0; k < expected.pixels.size(); ++k) {
    if (actual.pixels[k] == expected.pixels[k]) continue;
    // All mismatches are counted, but only the first 20 are described, to keep the message
    // readable.
    if (++mismatches <= 20) {
      // The index is turned back into x, y: at width 633, k = 1300 gives (34,2). std::hex stays in
      // force on a stream, hence the std::dec after the colours.
      first << " (" << k % static_cast<std::size_t>(expected.width) << ","
            << k / static_cast<std::size_t>(expected.width) << ") gdi " << std::hex << expected.pixels[k] << " ours "
            << actual.pixels[k] << std::dec;
    }
  }
  // The streamed message is evaluated only when the expectation fails, so a passing test writes no
  // PPM.
  EXPECT_EQ(mismatches, 0u) << "of " << expected.pixels.size() << " pixels; first:" << first.str() << "; ours in "
                            << WritePpm(actual, name);
}

// Each name needs both a .calls and a .ppm.gz file in the fixture folder.
INSTANTIATE_TEST_SUITE_P(Gdi, GdiFixture,
                         testing::Values("fill", "line-fan-pen0", "line-fan-pen1", "line-fan-pen2",
                                         "ellipse-sizes-pen1", "ellipse-sizes-pen2", "ellipse-thin-pen1",
                                         "ellipse-large-pen1", "ellipse-large-pen2", "ellipse-far-pen1",
                                         "ellipse-far-pen2", "ellipse-tall-pen1", "ellipse-tall-pen2", "clipped-pen1",
                                         "clipped-pen2", "scene-axes", "scene-copies"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "line-fan-pen0" becomes "line_fan_pen0".
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace crystal

// The picture-file module: PNG bytes that hold every pixel, and writing that
// leaves either the whole new file or what was there before.
#include "picture/picture_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/picture/png_decode.h"
#include "testsupport/temp_folder.h"

namespace crystal {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kPngRgb = 2, kPngPalette = 3;

std::vector<std::uint32_t> Pixels(const Raster& raster) {
  return {raster.Data(), raster.Data() + std::size_t(raster.Width()) * std::size_t(raster.Height())};
}

// Every channel of every pixel different from its neighbours': a byte put
// in the wrong place, a lost row or a filter applied twice shows.
void Noise(Raster& raster) {
  std::mt19937 random(9);
  for (std::uint32_t *p = raster.Data(), *end = p + raster.Width() * raster.Height(); p != end; ++p) {
    *p = 0xFF000000u | (random() & 0xFFFFFFu);
  }
}

// `count` colours scattered over the raster, each pixel's neighbours of
// other colours: no run helps the palette.
std::function<void(Raster&)> Scattered(std::uint32_t count) {
  return [count](Raster& raster) {
    std::uint32_t* p = raster.Data();
    for (std::uint32_t i = 0, n = std::uint32_t(raster.Width() * raster.Height()); i < n; ++i) {
      p[i] = 0xFF000000u | (i * 7919u % count * 0x0A0B0Cu);
    }
  };
}

// Two axes, a red ring and a blue one far wider than the area.
void DrawAxes(TCanvas& canvas) {
  canvas.Pen().SetColor(0x808080);
  canvas.Pen().SetWidth(2);
  canvas.MoveTo(336, 0);
  canvas.LineTo(336, 316);
  canvas.LineTo(33, 491);
  canvas.Pen().SetColor(0x0000FF);
  canvas.Ellipse(343, 403, 353, 413);
  canvas.Pen().SetColor(0xFF0000);
  canvas.Ellipse(-5000, 300, 9000, 310);
}

void Axes(Raster& raster) {
  const std::vector<CallObserver*> noObservers;
  TCanvas canvas(raster, noObservers);
  DrawAxes(canvas);
}

struct RasterCase {
  const char* name;
  std::int32_t width, height;
  std::function<void(Raster&)> draw;
  std::uint8_t colourType, bitDepth;  // the smallest form that holds every pixel
  friend void PrintTo(const RasterCase& c, std::ostream* os) { *os << c.name; }
};

class PngOfRaster : public ::testing::TestWithParam<RasterCase> {};

TEST_P(PngOfRaster, DecodesToTheSamePixels) {
  Raster raster(GetParam().width, GetParam().height);
  if (GetParam().draw) GetParam().draw(raster);
  const auto decoded = test::DecodePng(EncodePng(raster));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, std::uint32_t(raster.Width()));
  EXPECT_EQ(decoded->height, std::uint32_t(raster.Height()));
  EXPECT_EQ(decoded->colourType, GetParam().colourType);  // never an alpha channel: the raster has none
  EXPECT_EQ(decoded->bitDepth, GetParam().bitDepth);
  EXPECT_TRUE(decoded->pixels == Pixels(raster));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rasters, PngOfRaster, ::testing::Values(
    RasterCase{"White",              633, 575, nullptr,          kPngPalette, 1},
    RasterCase{"AxesAndHugeEllipse", 633, 575, Axes,             kPngPalette, 2},
    RasterCase{"ThreeColoursOddRow",   7,   3, Scattered(3),     kPngPalette, 2},
    RasterCase{"FiveColours",         61,  17, Scattered(5),     kPngPalette, 4},
    RasterCase{"SixteenColours",     633, 575, Scattered(16),    kPngPalette, 4},
    RasterCase{"SeventeenColours",   633, 575, Scattered(17),    kPngRgb,     8},
    RasterCase{"Noise",              633, 575, Noise,            kPngRgb,     8},
    RasterCase{"OnePixel",             1,   1, Noise,            kPngPalette, 1},
    RasterCase{"OddWidthNoise",        7,   3, Noise,            kPngRgb,     8}),
    [](const auto& named) { return std::string(named.param.name); });
// clang-format on

// Pixel (x, y) of the zoomed picture is pixel (x / zoom, y / zoom) of the
// raster: no smoothing, no shifted block at any edge.
void ExpectBlocks(const test::DecodedPng& decoded, const Raster& raster, int zoom) {
  ASSERT_EQ(decoded.width, std::uint32_t(raster.Width() * zoom));
  ASSERT_EQ(decoded.height, std::uint32_t(raster.Height() * zoom));
  std::size_t wrong = 0;
  for (std::uint32_t y = 0; y < decoded.height; ++y) {
    for (std::uint32_t x = 0; x < decoded.width; ++x) {
      wrong += decoded.pixels[y * decoded.width + x] != raster.Pixel(std::int32_t(x) / zoom, std::int32_t(y) / zoom);
    }
  }
  EXPECT_EQ(wrong, 0U) << "pixels not in their block's colour at zoom " << zoom;
}

// Both forms of file (palette and RGB), at the smallest zooms, an odd one
// and the largest, on a raster whose odd width ends a packed byte part way.
TEST(EncodePng, ZoomMakesEveryPixelABlockOfItself) {
  for (const auto& [name, draw] : {std::pair<const char*, std::function<void(Raster&)>>{"palette", Scattered(5)},
                                   std::pair<const char*, std::function<void(Raster&)>>{"rgb", Noise}}) {
    Raster raster(13, 7);
    draw(raster);
    for (const int zoom : {1, 2, 3, kMaxZoom}) {
      const auto decoded = test::DecodePng(EncodePng(raster, {zoom, false}));
      ASSERT_TRUE(decoded) << name << " at zoom " << zoom;
      ExpectBlocks(*decoded, raster, zoom);
    }
  }
}

// PNG holds no picture without pixels: the encoder says so, and reads none.
TEST(EncodePng, ARasterWithoutPixelsIsAnEncoderFailure) {
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
    try {
      (void)EncodePng(Raster(width, height));
      ADD_FAILURE() << width << " x " << height << " encoded";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), kNoPixelsForPng) << width << " x " << height;
    }
  }
}

TEST(PictureBytes, PngBeforeAnyDrawingIsTheWhiteAreaAndSvgIsTheFigureLog) {
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  FigureLog figures(kPlotAreaWidth, kPlotAreaHeight);
  area.AddObserver(figures);
  const auto blank = test::DecodePng(PictureBytes(PictureFormat::Png, area, figures));
  ASSERT_TRUE(blank);
  EXPECT_TRUE(blank->pixels == Pixels(Raster(kPlotAreaWidth, kPlotAreaHeight)));
  EXPECT_EQ(area.Picture(), nullptr);  // asking for the picture makes no raster

  area.Canvas().Ellipse(10, 10, 40, 30);
  const auto drawn = test::DecodePng(PictureBytes(PictureFormat::Png, area, figures));
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(drawn->pixels == Pixels(*area.Picture()));
  EXPECT_EQ(PictureBytes(PictureFormat::Svg, area, figures), figures.ToSvg());
}

// The raster's pixels as a transparent picture shows them: clear where the
// background shows, keeping the colour.
std::vector<std::uint32_t> ClearBackground(const Raster& raster) {
  std::vector<std::uint32_t> pixels = Pixels(raster);
  for (std::int32_t y = 0; y < raster.Height(); ++y) {
    for (std::int32_t x = 0; x < raster.Width(); ++x) {
      if (raster.CoverOf(x, y) == Cover::Background) pixels[std::size_t(y * raster.Width() + x)] &= 0x00FFFFFFu;
    }
  }
  return pixels;
}

// Alpha 0 exactly where no figure covers the pixel, in both forms of file:
// the palette of the plot's few colours and the RGBA of a noisy background
// the figures are drawn over (the noise shows through the clear pixels'
// colour, which a reader keeps).
TEST(EncodePng, TransparentBackgroundClearsExactlyTheUncoveredPixels) {
  constexpr std::uint8_t kPngRgba = 6;
  for (const auto& [name, background, colourType] :
       {std::tuple<const char*, std::function<void(Raster&)>, std::uint8_t>{"palette", nullptr, kPngPalette},
        std::tuple<const char*, std::function<void(Raster&)>, std::uint8_t>{"rgba", Noise, kPngRgba}}) {
    Raster raster(kPlotAreaWidth, kPlotAreaHeight);
    if (background) background(raster);
    Axes(raster);
    const auto opaque = test::DecodePng(EncodePng(raster));
    const auto clear = test::DecodePng(EncodePng(raster, {1, true}));
    ASSERT_TRUE(opaque && clear) << name;
    EXPECT_TRUE(opaque->pixels == Pixels(raster)) << name;
    EXPECT_EQ(clear->colourType, colourType) << name;
    EXPECT_TRUE(clear->pixels == ClearBackground(raster)) << name;
  }
}

TEST(PictureBytes, AZoomThreePngIsThreeTimesTheAreaInBlocks) {
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  FigureLog figures(kPlotAreaWidth, kPlotAreaHeight);
  area.AddObserver(figures);
  DrawAxes(area.Canvas());
  const auto decoded = test::DecodePng(PictureBytes(PictureFormat::Png, area, figures, {3, false}));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 1899U);
  EXPECT_EQ(decoded->height, 1725U);
  ExpectBlocks(*decoded, *area.Picture(), 3);
}

TEST(PictureBytes, AZoomOutsideOneToEightIsRefused) {
  PlotArea area(kPlotAreaWidth, kPlotAreaHeight);
  FigureLog figures(kPlotAreaWidth, kPlotAreaHeight);
  for (const int zoom : {kMinZoom - 1, kMaxZoom + 1, -3}) {
    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
      EXPECT_THROW((void)PictureBytes(format, area, figures, {zoom, false}), std::invalid_argument) << zoom;
    }
    EXPECT_THROW((void)EncodePng(Raster(3, 2), {zoom, true}), std::invalid_argument) << zoom;
  }
}

class WriteWholeTest : public ::testing::Test {
 protected:
  // A test may leave its folder read-only; the folder's removal needs it writable.
  void TearDown() override { fs::permissions(dir_, fs::perms::owner_all); }

  [[nodiscard]] static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  [[nodiscard]] std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempFolder folder_{"crystal-picture"};
  const fs::path& dir_ = folder_.Path();
};

TEST_F(WriteWholeTest, ReplacesALongerFileWithExactlyTheNewBytes) {
  const fs::path target = dir_ / "cell.png";
  std::ofstream(target) << std::string(1 << 20, 'x');
  const std::string bytes("new\0bytes", 9);
  EXPECT_FALSE(WriteWhole(target, bytes));
  EXPECT_EQ(Slurp(target), bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"cell.png"});
}

// A name that is a symbolic link is written through: the file it points to,
// through any chain of links, relative ones from their own folders, gets the
// new bytes (made when it does not exist yet) and every link stays a link.
TEST_F(WriteWholeTest, WritesTheFileALinkPointsToAndKeepsTheLink) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links;  // name, what it points to
    const char* written;                                     // the name given to WriteWhole
    const char* target;                                      // the file that takes the bytes
    bool targetExists = true;
  };
  fs::create_directories(dir_ / "slides");
  fs::create_directories(dir_ / "pictures");
  for (const Case& c : {
           Case{"a link to a file beside it", {{"cell.png", "real.png"}}, "cell.png", "real.png"},
           Case{"a relative link into another folder",
                {{"slides/cell.png", "../pictures/real.png"}},
                "slides/cell.png",
                "pictures/real.png"},
           Case{"a chain of links", {{"a.png", "b.png"}, {"b.png", "pictures/real.png"}}, "a.png", "pictures/real.png"},
           Case{"a link to a file still to be written", {{"cell.png", "new.png"}}, "cell.png", "new.png", false},
       }) {
    SCOPED_TRACE(c.what);
    for (const auto& [link, pointsTo] : c.links) fs::create_symlink(pointsTo, dir_ / link);
    if (c.targetExists) std::ofstream(dir_ / c.target) << "old";
    EXPECT_FALSE(WriteWhole(dir_ / c.written, "new"));
    EXPECT_EQ(Slurp(dir_ / c.target), "new");
    for (const auto& [link, pointsTo] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
      EXPECT_EQ(fs::read_symlink(dir_ / link), pointsTo) << link;
    }
    for (const auto& [link, pointsTo] : c.links) fs::remove(dir_ / link);
    fs::remove(dir_ / c.target);
    EXPECT_TRUE(fs::is_empty(dir_ / "slides"));
    EXPECT_TRUE(fs::is_empty(dir_ / "pictures"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"pictures", "slides"}));
  }
}

// Links that lead round in a circle name no file: the write fails as the
// system fails to open such a name, and the links stay.
TEST_F(WriteWholeTest, ALoopOfLinksIsRefusedAndLeftAsItWas) {
  fs::create_symlink("b.png", dir_ / "a.png");
  fs::create_symlink("a.png", dir_ / "b.png");
  const std::optional<WriteFailure> failure = WriteWhole(dir_ / "a.png", "new");
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->error == std::errc::too_many_symbolic_link_levels) << failure->error.message();
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(fs::read_symlink(dir_ / "a.png"), "b.png");
}

// Lowers the largest file this process may write, as a full disk would stop it.
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit small{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
  }
  ~SizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  SizeLimit(const SizeLimit&) = delete;
  SizeLimit& operator=(const SizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

struct FailureCase {
  const char* name;
  const char* target;  // in the test's folder, which holds "taken.png", a folder, and "old.png"
  std::errc error;
  const char* reason;  // as the message tells it
  bool readOnlyFolder = false;
  rlim_t sizeLimit = RLIM_INFINITY;
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class WriteWholeFailure : public WriteWholeTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriteWholeFailure, ReportsTheSystemsErrorAndLeavesTheFolderAsItWas) {
  const FailureCase& c = GetParam();
  if (c.readOnlyFolder && geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
  fs::create_directory(dir_ / "taken.png");
  std::ofstream(dir_ / "old.png") << "old";
  const std::vector<std::string> before = Entries();
  if (c.readOnlyFolder) fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

  std::optional<WriteFailure> failure;
  {
    const SizeLimit limit(c.sizeLimit);
    failure = WriteWhole(dir_ / c.target, std::string(4096, 'p'));
  }
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->error == c.error) << failure->error.message();
  EXPECT_EQ(failure->detail, failure->error.message());
  EXPECT_EQ(SaveFailureText(dir_ / c.target, *failure), "Не удалось сохранить рисунок в файл «" +
                                                            (dir_ / c.target).string() + "»: " + c.reason + " (" +
                                                            failure->detail + ")");
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(Slurp(dir_ / "old.png"), "old");
  EXPECT_TRUE(fs::is_empty(dir_ / "taken.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, WriteWholeFailure,
    ::testing::Values(
        FailureCase{"FolderOfThatName", "taken.png", std::errc::is_a_directory, "под этим именем уже есть папка"},
        FailureCase{"MissingFolder", "missing/cell.png", std::errc::no_such_file_or_directory, "такой папки нет"},
        FailureCase{"ReadOnlyFolder", "old.png", std::errc::permission_denied, "нет права на запись в эту папку", true},
        FailureCase{"WriteStopsPartWay", "old.png", std::errc::file_too_large,
                    "файл не записался целиком, возможно, на диске не хватает места", false, 256}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace crystal

// Writes the program's own drawings as files, so that the installed icon and
// the pictures both windows carry are the same drawings:
//
//   crystal_icon DIRECTORY SIZE...    the window icon for the desktop entry, as
//                                     DIRECTORY/NxN/apps/crystal.png in the
//                                     layout of the hicolor icon theme
//   crystal_icon --source FILE        the Linux window's pictures as a C++
//                                     source of pixel arrays (built_pictures.h)
//   crystal_icon --windows FOLDER     application.ico, crystal.ico, door.ico and
//                                     explanation.bmp
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/drawings.h"
#include "picture/dib.h"

namespace {

void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The image's pixels as 0xAARRGGBB words, row by row from the top.
std::vector<std::uint32_t> PixelWordsOf(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<std::uint32_t> words;
  words.reserve(static_cast<std::size_t>(argb.width()) * static_cast<std::size_t>(argb.height()));
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) words.push_back(argb.pixel(x, y));
  }
  return words;
}

// A 24-bit BMP file: the file header, then the DIB.
std::string Bmp(const QImage& image) {
  constexpr int kFileHeaderSize = 14;
  const std::vector<std::uint32_t> words = PixelWordsOf(image);
  const std::string rows = crystal::DibRows({words, image.width(), image.height()}, 24);
  const std::string dib =
      crystal::DibHeader(image.width(), image.height(), 24, static_cast<std::uint32_t>(rows.size())) + rows;
  std::string out = "BM";
  Put32(out, static_cast<std::uint32_t>(kFileHeaderSize + dib.size()));
  Put32(out, 0);
  Put32(out, kFileHeaderSize + crystal::kDibHeaderSize);
  return out + dib;
}

// An icon file with one 32-bit image; its alpha channel says what is
// transparent, so the AND mask is left clear.
std::string Ico(const QImage& image) {
  const std::vector<std::uint32_t> words = PixelWordsOf(image);
  const std::string colourAndMask =
      crystal::DibRows({words, image.width(), image.height()}, 32) +
      std::string(std::size_t{crystal::DibRowBytes(image.width(), 1)} * static_cast<std::size_t>(image.height()), '\0');
  // The header counts the colour rows and the mask's.
  const std::string dib =
      crystal::DibHeader(image.width(), 2 * image.height(), 32, static_cast<std::uint32_t>(colourAndMask.size())) +
      colourAndMask;
  std::string out;
  Put16(out, 0);
  Put16(out, 1);  // an icon
  Put16(out, 1);  // one image
  out += static_cast<char>(image.width());
  out += static_cast<char>(image.height());
  out += '\0';  // no palette
  out += '\0';
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, static_cast<std::uint32_t>(dib.size()));
  Put32(out, 6 + 16);
  return out + dib;
}

// The pixels of the picture NAME as the C++ array kNAMEPixels of 0xAARRGGBB
// words, row by row.
std::string PixelArraySource(const std::string& name, const QImage& image) {
  const std::vector<std::uint32_t> words = PixelWordsOf(image);
  std::string out = "constexpr std::uint32_t k" + name + "Pixels[] = {";
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (at % static_cast<std::size_t>(image.width()) == 0) out += "\n   ";
    char word[sizeof " 0x01234567,"];
    std::snprintf(word, sizeof word, " 0x%08x,", words[at]);
    out += word;
  }
  return out + "\n};\n\n";
}

// The picture NAME as built_pictures.h declares it: its size and its pixels.
std::string PictureDefinition(const std::string& name, const QImage& image) {
  return "const PixelArray kBuilt" + name + "{" + std::to_string(image.width()) + ", " +
         std::to_string(image.height()) + ", k" + name + "Pixels};\n";
}

// The Linux window's pictures, as built_pictures.h declares them.
std::string PicturesSource() {
  const std::pair<std::string, QImage> pictures[] = {{"WindowIcon", crystal::DrawWindowIcon()},
                                                     {"ExplanatoryPicture", crystal::DrawExplanatoryPicture()},
                                                     {"DoorGlyph", crystal::DrawDoorGlyph()}};
  std::string out =
      "// Written by crystal_icon when the program is built: the drawings of drawings.h as pixels.\n"
      "#include \"app/built_pictures.h\"\n\nnamespace crystal {\nnamespace {\n\n";
  for (const auto& [name, image] : pictures) out += PixelArraySource(name, image);
  out += "}  // namespace\n\n";
  for (const auto& [name, image] : pictures) out += PictureDefinition(name, image);
  return out + "\n}  // namespace crystal\n";
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (file) return true;
  std::fprintf(stderr, "crystal_icon: cannot write %s\n", path.c_str());
  return false;
}

// The drawing is 32 pixels of 16 colours with hard edges: a larger size
// repeats each pixel as a square block, without smoothing, so it stays that
// drawing. Sizes that are no whole multiple of it are refused.
bool WriteIcon(const QImage& icon, const QDir& root, int size) {
  const QString folder = QStringLiteral("%1x%1/apps").arg(size);
  const QString file = root.filePath(folder + QStringLiteral("/crystal.png"));
  if (size <= 0 || size % icon.width() != 0) {
    std::fprintf(stderr, "crystal_icon: %d is no whole multiple of %d pixels\n", size, icon.width());
    return false;
  }
  if (!root.mkpath(folder) || !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file)) {
    std::fprintf(stderr, "crystal_icon: cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The pictures' labels need the font database; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  if (argc == 3 && std::string_view(argv[1]) == "--windows") {
    const std::string folder = argv[2];
    const bool written = WriteFile(folder + "/application.ico", Ico(crystal::DrawApplicationIcon())) &&
                         WriteFile(folder + "/crystal.ico", Ico(crystal::DrawWindowIcon())) &&
                         WriteFile(folder + "/door.ico", Ico(crystal::DrawDoorGlyph())) &&
                         WriteFile(folder + "/explanation.bmp", Bmp(crystal::DrawExplanatoryPicture()));
    return written ? 0 : 1;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--source") return WriteFile(argv[2], PicturesSource()) ? 0 : 1;
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIRECTORY SIZE... | --source FILE | --windows FOLDER\n", argv[0]);
    return 2;
  }
  const QImage icon = crystal::DrawWindowIcon();
  const QDir root(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    if (!WriteIcon(icon, root, std::atoi(argv[i]))) return 1;
  }
  return 0;
}

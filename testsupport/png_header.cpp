/*
 * Reads a picture's size and possible transparency from PNG bytes: it checks the signature and
 * header chunk, then walks the later chunks looking for tRNS.
 */
#include "testsupport/png_header.h"

#include <cstddef>

namespace crystal::testing {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data
constexpr unsigned kGreyAlpha = 4;
constexpr unsigned kRgbAlpha = 6;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Without the cast, a byte of 0x80 or more could sign-extend and spoil the higher bits.
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8U) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<PngHeader> ReadPngHeader(std::string_view bytes) {
  // 8 + 12 + 13 = 33, the offset of the first chunk after the header.
  constexpr std::size_t kHeaderEnd = kSignature.size() + kChunkFrame + 13;
  if (!bytes.starts_with(kSignature) || bytes.size() < kHeaderEnd || bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  PngHeader header{BigEndian(bytes, 16), BigEndian(bytes, 20), false};
  const auto colourType = static_cast<unsigned char>(bytes[25]);
  header.transparency = colourType == kGreyAlpha || colourType == kRgbAlpha;
  // Each chunk after the header, as far as the bytes hold whole chunks.
  for (std::size_t at = kHeaderEnd; at + kChunkFrame <= bytes.size();) {
    const std::size_t length = BigEndian(bytes, at);
    // The subtraction cannot wrap, as the loop has checked that the frame fits; a cut-off chunk
    // ends the walk.
    if (length > bytes.size() - at - kChunkFrame) break;
    if (bytes.substr(at + 4, 4) == "tRNS") header.transparency = true;
    at += kChunkFrame + length;
  }
  return header;
}

}  // namespace crystal::testing

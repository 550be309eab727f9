// The plot area's picture as a file: the raster as PNG, or the vector copy of
// the figures as SVG. The window's save item and the renderer both write
// through here, so both give the same files. No toolkit: the PNG encoder and
// the file calls are the system's own (libpng and POSIX on Linux, the Windows
// Imaging Component and the wide file calls on Windows), one source each.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "plotarea/plot_area.h"
#include "plotarea/svg.h"

namespace crystal {

// A still picture is PNG or SVG; a turn of the view is an animated GIF
// (animated_gif.h), which PictureBytes does not make.
enum class PictureFormat : std::uint8_t { Png, Svg, Gif };

// How a saved picture is made from the area: each pixel becomes a zoom×zoom
// block of itself, without smoothing (an SVG scales its width and height),
// and with a transparent background the pixels that no figure covered are
// left clear. The window's choice holds until the program ends.
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 8;
struct PictureOptions {
  int zoom = kMinZoom;
  bool transparentBackground = false;
  friend bool operator==(const PictureOptions&, const PictureOptions&) = default;
};

// The raster as a PNG file, every pixel exactly as it stands, at the
// options' zoom: a palette of 1, 2 or 4 bits a pixel where the picture has
// few colours (the Linux encoder), else 8-bit RGB. With a transparent
// background the background's pixels are clear white: a palette entry of
// its own with a transparency chunk, else 8-bit RGBA. The zoomed picture is
// written a row at a time and never held whole. Throws std::bad_alloc when
// memory runs out, std::invalid_argument for a zoom outside
// kMinZoom..kMaxZoom, and std::runtime_error when the encoder fails
// otherwise, as for a raster without pixels, which PNG cannot hold.
[[nodiscard]] std::string EncodePng(const Raster& raster, const PictureOptions& options = {});
inline constexpr std::string_view kNoPixelsForPng = "a PNG file holds no picture without pixels";

// The file's bytes: the raster for PNG (white, as the area starts, before
// any drawing), the figures since the last clearing for SVG. Throws
// std::invalid_argument when the options' zoom is outside kMinZoom..kMaxZoom
// or for a GIF.
[[nodiscard]] std::string PictureBytes(PictureFormat format, const PlotArea& area, const FigureLog& figures,
                                       const PictureOptions& options = {});

struct WriteFailure {
  std::error_code error;  // the system's code, in its own category
  std::string detail;     // the system's words, untranslated
};

// Writes `bytes` to a new temporary file beside `path` and renames it over
// `path`, so that a failure leaves whatever was at `path` untouched and no
// part of the new file behind. On Linux a `path` that is a symbolic link
// stands for the file it points to, which is written so; the link stays.
[[nodiscard]] std::optional<WriteFailure> WriteWhole(const std::filesystem::path& path, std::string_view bytes);

// What the window says when a picture could not be written to `path`: why,
// in the user's words, then the system's own words in brackets. UTF-8.
[[nodiscard]] std::string SaveFailureText(const std::filesystem::path& path, const WriteFailure& failure);

}  // namespace crystal

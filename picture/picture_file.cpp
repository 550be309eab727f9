/*
 * Produces a picture's file bytes in the requested format, and words a failed write for the user.
 * The wording looks at the file system after the failure, so it reflects the path's state at that
 * moment, and falls back on the error code.
 */
#include "picture/picture_file.h"

#include <stdexcept>

#include "picture/saved_rows.h"

namespace crystal {
namespace {

// u8string gives char8_t units, which do not convert to std::string, so they are copied one by
// one.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// Why the file could not be written, as the user can act on it.
std::string_view Reason(const std::filesystem::path& path, const WriteFailure& failure) {
  std::error_code ignored;
  // A bare name such as "a.png" has an empty parent, which would fail the directory test below;
  // "." stands for the current folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (std::filesystem::is_directory(path, ignored)) return "под этим именем уже есть папка";
  if (!std::filesystem::is_directory(folder, ignored)) return "такой папки нет";
  if (failure.error == std::errc::permission_denied) return "нет права на запись в эту папку";
  if (failure.error == std::errc::no_space_on_device || failure.error == std::errc::file_too_large ||
      failure.error == std::errc::io_error) {
    return "файл не записался целиком, возможно, на диске не хватает места";
  }
  return "файл не удалось создать";
}

}  // namespace

std::string PictureBytes(PictureFormat format, const PlotArea& area, const FigureLog& figures,
                         const PictureOptions& options) {
  CheckZoom(options.zoom);
  if (format == PictureFormat::Gif) throw std::invalid_argument("a GIF is made of a turn's frames");
  if (format == PictureFormat::Svg) {
    return figures.ToSvg(options.zoom, options.transparentBackground ? SvgGround::Clear : SvgGround::White);
  }
  if (const Raster* raster = area.Picture()) return EncodePng(*raster, options);
  // Without a raster, a new one of the area's size is encoded, so the file keeps the area's
  // dimensions at the zoom.
  return EncodePng(Raster(area.Width(), area.Height()), options);
}

std::string SaveFailureText(const std::filesystem::path& path, const WriteFailure& failure) {
  return "Не удалось сохранить рисунок в файл «" + Utf8(path) + "»: " + std::string(Reason(path, failure)) + " (" +
         failure.detail + ")";
}

}  // namespace crystal

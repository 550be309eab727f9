// The plot area: a raster of 32-bit pixels that exists from the first request
// for its drawing surface, and the surface's drawing state (pen, white brush,
// current position), which lasts for the whole run.
//
// Pixels follow Windows GDI's FillRect, MoveToEx/LineTo and Ellipse with a
// solid pen and a solid white brush, pixel for pixel; see rasterizer.h for the
// exact rules. Coordinates are 32-bit and pass unchanged; everything outside
// the raster is cut off, at a cost bounded by the visible part.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace crystal {

// $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;

enum class TPenStyle : std::uint8_t { psSolid };

struct TRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  std::int32_t X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

class TPen {
 public:
  [[nodiscard]] std::int32_t Width() const noexcept { return width_; }
  [[nodiscard]] TColor Color() const noexcept { return color_; }
  [[nodiscard]] TPenStyle Style() const noexcept { return style_; }
  void SetWidth(std::int32_t width) noexcept;  // a negative width is ignored
  void SetColor(TColor color) noexcept { color_ = color; }
  void SetStyle(TPenStyle style) noexcept { style_ = style; }
  friend bool operator==(const TPen&, const TPen&) = default;

 private:
  std::int32_t width_ = 1;
  TColor color_ = clBlack;
  TPenStyle style_ = TPenStyle::psSolid;
};

// Pixels as 0xFFRRGGBB (opaque; the layout of QImage::Format_RGB32), row by row.
class Raster {
 public:
  Raster(std::int32_t width, std::int32_t height);  // all white
  [[nodiscard]] std::int32_t Width() const noexcept { return width_; }
  [[nodiscard]] std::int32_t Height() const noexcept { return height_; }
  [[nodiscard]] std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
  [[nodiscard]] const std::uint32_t* Data() const noexcept { return pixels_.data(); }
  [[nodiscard]] std::uint32_t* Data() noexcept { return pixels_.data(); }

 private:
  std::int32_t width_, height_;
  std::vector<std::uint32_t> pixels_;
};

[[nodiscard]] constexpr std::uint32_t ToRgb32(TColor c) noexcept {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// One call as it reached the surface, with the pen it drew with.
struct DrawCall {
  enum class Op : std::uint8_t { FillRect, MoveTo, LineTo, Ellipse };
  Op op;
  TRect box;  // FillRect: the rectangle; MoveTo/LineTo: Left, Top = X, Y; Ellipse: X1, Y1, X2, Y2
  TPen pen;
};

class CallObserver {
 public:
  virtual ~CallObserver() = default;
  virtual void OnCall(const DrawCall& call) = 0;
};

class TCanvas {
 public:
  explicit TCanvas(Raster& raster) : raster_(&raster) {}

  [[nodiscard]] TPen& Pen() noexcept { return pen_; }
  [[nodiscard]] TPoint PenPos() const noexcept { return penPos_; }

  void FillRect(const TRect& r);
  void MoveTo(std::int32_t X, std::int32_t Y);
  void LineTo(std::int32_t X, std::int32_t Y);
  void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);

  // Marked by every call that changes pixels; the window repaints once after
  // the command and takes the mark back.
  [[nodiscard]] bool Changed() const noexcept { return changed_; }
  bool TakeChanged() noexcept;
  void MarkChanged() noexcept { changed_ = true; }

  void SetObserver(CallObserver* observer) noexcept { observer_ = observer; }

 private:
  void Notify(DrawCall::Op op, const TRect& box);

  Raster* raster_;
  TPen pen_;
  TPoint penPos_;
  bool changed_ = false;
  CallObserver* observer_ = nullptr;
};

// The raster could not be made (memory).
class OutOfResourcesError final : public std::runtime_error {
 public:
  OutOfResourcesError() : std::runtime_error("Out of system resources") {}
};

// Image1: holds no raster until the drawing surface is first requested.
class PlotArea {
 public:
  PlotArea(std::int32_t width, std::int32_t height);
  PlotArea(const PlotArea&) = delete;
  PlotArea& operator=(const PlotArea&) = delete;

  [[nodiscard]] std::int32_t Width() const noexcept { return width_; }
  [[nodiscard]] std::int32_t Height() const noexcept { return height_; }

  // The first request makes the white raster (raising OutOfResourcesError
  // when it cannot); later requests return the same surface.
  [[nodiscard]] TCanvas& Canvas();

  [[nodiscard]] const Raster* Picture() const noexcept { return raster_.get(); }  // null before

  // Sees every call on the surface, from now on (for the call list, the SVG copy).
  void SetObserver(CallObserver* observer) noexcept;

 private:
  std::int32_t width_, height_;
  std::unique_ptr<Raster> raster_;
  std::unique_ptr<TCanvas> canvas_;
  CallObserver* observer_ = nullptr;
};

}  // namespace crystal

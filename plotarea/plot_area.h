// The plot area: a raster of 32-bit pixels that exists from the first request
// for its drawing surface, and the surface's drawing state (pen, brush,
// current position), which lasts for the whole run.
//
// Pixels follow Windows GDI's FillRect, MoveToEx/LineTo and Ellipse with a
// solid pen and a solid brush, pixel for pixel; see rasterizer.h for the
// exact rules. The brush's colour changes which colour an ellipse's interior
// takes, never which pixels it covers. TextOut is the program's own, in its
// built-in font (bitmap_font.h). Coordinates are 32-bit and pass unchanged;
// everything outside the raster is cut off, at a cost bounded by the visible
// part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plotarea/program_error.h"
#include "plotarea/raster.h"

namespace crystal {

// One call as it reached the surface, with the pen and the brush it drew
// with: what it draws is whole in the call itself, a line with both of its
// ends.
struct DrawCall {
  struct FillRect {
    TRect rect;
    friend bool operator==(const FillRect&, const FillRect&) = default;
  };
  struct MoveTo {
    TPoint to;
    friend bool operator==(const MoveTo&, const MoveTo&) = default;
  };
  struct LineTo {
    TPoint from, to;
    friend bool operator==(const LineTo&, const LineTo&) = default;
  };
  struct Ellipse {
    TRect box;  // the corners (X1, Y1) and (X2, Y2) as given
    friend bool operator==(const Ellipse&, const Ellipse&) = default;
  };
  struct TextOut {
    TPoint at;  // the first glyph's top-left pixel
    std::string text;
    friend bool operator==(const TextOut&, const TextOut&) = default;
  };
  using Op = std::variant<FillRect, MoveTo, LineTo, Ellipse, TextOut>;

  Op op;
  TPen pen;
  TBrush brush;
};

class CallObserver {
 public:
  virtual ~CallObserver() = default;
  virtual void OnCall(const DrawCall& call) = 0;
};

class TCanvas {
 public:
  // `observers` see every call, in their order; the list belongs to the area.
  TCanvas(Raster& raster, const std::vector<CallObserver*>& observers) : raster_(&raster), observers_(&observers) {}

  [[nodiscard]] TPen& Pen() noexcept { return pen_; }
  [[nodiscard]] TBrush& Brush() noexcept { return brush_; }
  [[nodiscard]] TPoint PenPos() const noexcept { return penPos_; }

  // Clears to the area's white background, whatever the brush.
  void FillRect(const TRect& r);
  void MoveTo(std::int32_t X, std::int32_t Y);
  void LineTo(std::int32_t X, std::int32_t Y);
  // Interior with the brush's colour, outline with the pen.
  void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
  // `text`'s glyphs in the pen's colour, the first one's top-left pixel at
  // (X, Y); the pixels between the glyphs keep what they hold.
  void TextOut(std::int32_t X, std::int32_t Y, std::string_view text);

  // Marked by every call that changes pixels; the window repaints once after
  // the command and takes the mark back.
  [[nodiscard]] bool Changed() const noexcept { return changed_; }
  bool TakeChanged() noexcept;
  void MarkChanged() noexcept { changed_ = true; }

 private:
  void Notify(const DrawCall::Op& op) const;

  Raster* raster_;
  TPen pen_;
  TBrush brush_;
  TPoint penPos_;
  bool changed_ = false;
  const std::vector<CallObserver*>* observers_;
};

// The raster could not be made (memory).
class OutOfResourcesError final : public Error {
 public:
  OutOfResourcesError() : Error("Out of system resources") {}
  [[nodiscard]] std::string_view KindName() const noexcept override { return "EOutOfResources"; }
};

// Image1's size in pixels, the one the window places and the renderer draws.
inline constexpr std::int32_t kPlotAreaWidth = 633, kPlotAreaHeight = 575;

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

  // Whether a call changed pixels since the last asking, taking the mark
  // back; a query that never makes the raster.
  bool TakeChanged() noexcept { return canvas_ != nullptr && canvas_->TakeChanged(); }

  // `observer` sees every call on the surface from now on, after the
  // observers added before it (the call list, the SVG copy, a test's record).
  // It must outlive the area's drawing.
  void AddObserver(CallObserver& observer);

 private:
  std::int32_t width_, height_;
  std::unique_ptr<Raster> raster_;
  std::vector<CallObserver*> observers_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace crystal

// A picture control (Image1, Image2): shows a raster at its own size from
// the control's top-left corner, neither stretched nor centred, by copying
// its pixels to the screen in WM_PAINT. Before there is a raster it paints
// nothing, so the window's background shows through, without a frame.
#pragma once

#include <functional>

#include "plotarea/plot_area.h"
#include "win/base_window.h"

namespace crystal::win {

class ImageControl final : public BaseWindow {
 public:
  using Source = std::function<const Raster*()>;

  // A drag with the left button over the control: told of the press, then
  // of each place the mouse reaches, as pixels right of the press, until the
  // button is released or the control loses the mouse (to an error box).
  struct Drag {
    std::function<void()> pressed;
    std::function<void(int across)> moved;
  };

  // Without a drag, the control leaves the mouse to the system.
  ImageControl(HWND parent, const RECT& place, int id, Source source, Drag drag = {});

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc) const;
  [[nodiscard]] bool Dragging() const noexcept;

  Source source_;
  Drag drag_;
  int pressX_ = 0;
};

// Copies `raster`, top row first, to `dc` at (x, y), `scale` screen pixels a
// raster pixel, without smoothing; false when the device took none of it.
[[nodiscard]] bool CopyRaster(HDC dc, const Raster& raster, int x, int y, int scale);

// A bitmap resource of the program as a raster.
[[nodiscard]] Raster RasterFromBitmapResource(const wchar_t* name);

}  // namespace crystal::win

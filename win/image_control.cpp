#include "win/image_control.h"

#include <windowsx.h>

#include <utility>

#include "win/handles.h"

namespace crystal::win {
namespace {

// The raster's pixels are 0xFFRRGGBB words, which is a top-down 32-bit DIB.
BITMAPINFO TopDownInfo(const Raster& raster) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = raster.Width();
  info.bmiHeader.biHeight = -raster.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

ImageControl::ImageControl(HWND parent, const RECT& place, int id, Source source, Drag drag)
    : source_(std::move(source)), drag_(std::move(drag)) {
  Create(
      {L"CrystalImage", COLOR_BTNFACE}, L"",
      {WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, place, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))});
}

// The drag holds the mouse from the press on, also beyond the control's
// edges. The system sends WM_MOUSEMOVE only when the queue is read, with
// the place the mouse has reached by then: the moves made while a step
// draws come as one, and no step waits behind another.
LRESULT ImageControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(Handle(), &paint);
      Paint(dc);
      EndPaint(Handle(), &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!drag_.pressed) break;
      SetCapture(Handle());
      pressX_ = GET_X_LPARAM(lParam);
      drag_.pressed();
      return 0;
    case WM_MOUSEMOVE:
      if (!Dragging() || (wParam & MK_LBUTTON) == 0) break;
      drag_.moved(GET_X_LPARAM(lParam) - pressX_);
      return 0;
    case WM_LBUTTONUP:
      if (!Dragging()) break;
      ReleaseCapture();
      return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}

bool ImageControl::Dragging() const noexcept { return drag_.pressed && GetCapture() == Handle(); }

// A copy that fails leaves the background, and the next repaint tries again.
void ImageControl::Paint(HDC dc) const {
  if (const Raster* raster = source_()) static_cast<void>(CopyRaster(dc, *raster, 0, 0, 1));
}

bool CopyRaster(HDC dc, const Raster& raster, int x, int y, int scale) {
  const BITMAPINFO info = TopDownInfo(raster);
  if (scale == 1) {
    return SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(raster.Width()), static_cast<DWORD>(raster.Height()), 0, 0, 0,
                             static_cast<UINT>(raster.Height()), raster.Data(), &info, DIB_RGB_COLORS) != 0;
  }
  SetStretchBltMode(dc, COLORONCOLOR);  // whole pixels, no blending
  const int copied = StretchDIBits(dc, x, y, raster.Width() * scale, raster.Height() * scale, 0, 0, raster.Width(),
                                   raster.Height(), raster.Data(), &info, DIB_RGB_COLORS, SRCCOPY);
  return copied > 0;  // the lines copied; none is 0, or GDI_ERROR, which is -1 as an int
}

Raster RasterFromBitmapResource(const wchar_t* name) {
  const OwnedBitmap bitmap(
      static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (bitmap == nullptr) ThrowLastError("LoadImageW");
  BITMAP size{};
  GetObjectW(bitmap.get(), sizeof size, &size);
  Raster raster(size.bmWidth, size.bmHeight);
  BITMAPINFO info = TopDownInfo(raster);
  const WindowDc screen;
  if (GetDIBits(screen.Get(), bitmap.get(), 0, static_cast<UINT>(size.bmHeight), raster.Data(), &info,
                DIB_RGB_COLORS) == 0) {
    ThrowLastError("GetDIBits");
  }
  return raster;
}

}  // namespace crystal::win

// Owners of the system's handles other than windows: each gives its handle
// back the way the system wants it given back, on every path out of the
// scope that holds it, errors included.
#pragma once

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <memory>
#include <type_traits>

namespace crystal::win {

struct IconRelease {
  void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
struct GdiObjectRelease {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct DcRelease {
  void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
struct GlobalRelease {
  void operator()(HGLOBAL memory) const noexcept { GlobalFree(memory); }
};
struct AcceleratorsRelease {
  void operator()(HACCEL table) const noexcept { DestroyAcceleratorTable(table); }
};
struct ModuleRelease {
  void operator()(HMODULE module) const noexcept { FreeLibrary(module); }
};
struct MenuRelease {
  void operator()(HMENU menu) const noexcept { DestroyMenu(menu); }
};
struct DropRelease {
  void operator()(HDROP drop) const noexcept { DragFinish(drop); }
};

// An icon made for the program (LoadImageW with a size, not a shared one).
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconRelease>;
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectRelease>;
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectRelease>;
// A device context the program made (a printer's), not one of a window.
using OwnedDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcRelease>;
// Movable memory the system handed over, such as a print dialog's settings.
using OwnedGlobal = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalRelease>;
using OwnedAccelerators = std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorsRelease>;
// A DLL the program loaded itself, when first needed.
using OwnedModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;
// A menu not yet given to a window or to the menu it opens from.
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuRelease>;
// The files of a drop on a window (WM_DROPFILES), given back once read.
using OwnedDrop = std::unique_ptr<std::remove_pointer_t<HDROP>, DropRelease>;

// A window's device context (the screen's for no window), released with
// the window it came from.
class WindowDc {
 public:
  explicit WindowDc(HWND window = nullptr) noexcept : window_(window), dc_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  [[nodiscard]] HDC Get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a device context while this lives; the one it
// replaced goes back in after.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace crystal::win

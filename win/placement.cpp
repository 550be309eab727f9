/*
 * Turns the system's rectangles of edges into the form's of corner and size and back, and leaves
 * the placing itself to the form's functions, which get the nearest monitor's work area.
 */
#include "win/placement.h"

namespace crystal::win {
namespace {

form::Rect FormRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A monitor's area without its task bar.
form::Rect WorkArea(HMONITOR monitor) {
  MONITORINFO info{};
  // The call fails unless the size is set first.
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return FormRect(info.rcWork);
}

}  // namespace

RECT ToRect(const form::Rect& r) { return {r.Left, r.Top, r.Right(), r.Bottom()}; }

RECT FittedToMonitor(const form::Rect& designed) {
  const RECT place = ToRect(designed);
  // Nearest, so that a place off every screen still gets a monitor.
  return ToRect(form::MovedIntoScreen(designed, WorkArea(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST))));
}

RECT FrameCentredOver(HWND owner, form::Size client, DWORD style) {
  RECT frame{0, 0, client.Width, client.Height};
  // The frame grows outward from the client area at 0, 0: left and top turn negative, so the outer
  // size is the difference of the edges, not right and bottom.
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  RECT over{};
  GetWindowRect(owner, &over);
  return ToRect(form::PlacedOver(FormRect(over), {frame.right - frame.left, frame.bottom - frame.top},
                                 WorkArea(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST))));
}

}  // namespace crystal::win

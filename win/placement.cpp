#include "win/placement.h"

namespace crystal::win {
namespace {

form::Rect FormRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

RECT FrameCentredOver(HWND owner, form::Size client, DWORD style) {
  RECT frame{0, 0, client.Width, client.Height};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  RECT over{};
  GetWindowRect(owner, &over);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const form::Rect place =
      form::PlacedOver(FormRect(over), {frame.right - frame.left, frame.bottom - frame.top}, FormRect(monitor.rcWork));
  return {place.Left, place.Top, place.Right(), place.Bottom()};
}

}  // namespace crystal::win

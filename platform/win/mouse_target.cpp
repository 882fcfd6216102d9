#include "platform/win/mouse_target.h"

#include "platform/win/window.h"

namespace platform::win {
namespace {

bool Inside(HWND hwnd, POINT screen) {
  RECT r{};
  return GetWindowRect(hwnd, &r) && screen.x >= r.left && screen.x < r.right && screen.y >= r.top &&
         screen.y < r.bottom;
}

bool Takes(HWND hwnd) {
  return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0 && IsWindowEnabled(hwnd);
}

HWND Deepest(HWND parent, POINT screen) {
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (Takes(c) && Inside(c, screen)) return Deepest(c, screen);
  }
  return parent;
}

}  // namespace

HWND MouseTarget(HWND top, POINT screen) {
  if (HWND capture = GetCapture(); capture != nullptr && IsWindow(capture)) return capture;
  if (!IsWindow(top) || !Takes(top) || !Inside(top, screen)) return nullptr;
  return Deepest(top, screen);
}

}  // namespace platform::win

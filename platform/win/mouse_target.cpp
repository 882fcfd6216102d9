/*
 * Picks the window that receives a mouse event and builds the key and position values its message
 * carries. MouseTarget lets the capture decide first, then tests the top window, then descends
 * through the children; the helpers keep no state of their own.
 */
#include "platform/win/mouse_target.h"

#include "platform/win/window.h"

namespace platform::win {

namespace {
constexpr UINT kMButtonDblClk = 0x0209;
constexpr int kMButtonKey = 0x04;
}  // namespace

int ButtonKey(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case kMButtonDblClk:
      return kMButtonKey;
    default:
      return 0;
  }
}

bool IsPress(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }

WPARAM MouseKeys() {
  WPARAM keys = 0;
  // GetKeyState sets the high bit of its short result while a key is down, so a held key reads as
  // negative.
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(kMButtonKey) < 0) keys |= 0x0010;  // MK_MBUTTON
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  return keys;
}

// Keeps the low 16 bits of each coordinate, so negative positions survive: -1 travels as 0xFFFF
// and reads back as -1 when taken as a short.
LPARAM PointParam(POINT p) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)),
                    static_cast<WORD>(static_cast<short>(p.y)));
}

namespace {

// The right and bottom edges are exclusive, so a point on the border of two adjoining windows
// belongs to one of them.
bool Inside(HWND hwnd, POINT screen) {
  RECT r{};
  return GetWindowRect(hwnd, &r) && screen.x >= r.left && screen.x < r.right && screen.y >= r.top &&
         screen.y < r.bottom;
}

bool Takes(HWND hwnd) {
  return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0 && IsWindowEnabled(hwnd);
}

// Commits to the first matching child and does not return to its siblings, so a window lower in
// the order cannot receive a point that an upper one covers.
HWND Deepest(HWND parent, POINT screen) {
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (Takes(c) && Inside(c, screen)) return Deepest(c, screen);
  }
  return parent;
}

}  // namespace

HWND MouseTarget(HWND top, POINT screen) {
  // Capture wins even when the point is outside that window or the window is disabled. A handle
  // whose window is gone falls through to the normal search.
  if (HWND capture = GetCapture(); capture != nullptr && IsWindow(capture)) return capture;
  if (!IsWindow(top) || !Takes(top) || !Inside(top, screen)) return nullptr;
  return Deepest(top, screen);
}

}  // namespace platform::win

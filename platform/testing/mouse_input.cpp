#include "platform/testing/mouse_input.h"

#include "platform/win/mouse_target.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::testing {

namespace {

LPARAM PointParam(POINT p) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)),
                    static_cast<WORD>(static_cast<short>(p.y)));
}

int ButtonKeyOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return VK_RBUTTON;
    default:
      return 0;
  }
}

bool IsPress(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
         m == WM_RBUTTONDBLCLK;
}

WPARAM Keys() {
  WPARAM keys = 0;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  return keys;
}

}  // namespace

HWND MouseAt(HWND window, POINT client, UINT message) {
  if (!IsWindow(window)) return nullptr;
  POINT screen = client;
  ClientToScreen(window, &screen);
  platform::win::SetCursorPosition(screen);
  if (const int key = ButtonKeyOf(message)) platform::win::SetKeyDown(key, IsPress(message));

  HWND top = GetAncestor(window, GA_ROOT);
  HWND target = GetCapture();
  if (target == nullptr || !IsWindow(target)) {
    target = platform::win::MouseTarget(top ? top : window, screen);
    if (target == nullptr) return nullptr;
    const LRESULT hit = SendMessageA(target, WM_NCHITTEST, 0, PointParam(screen));
    if (IsWindow(target)) {
      SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                   MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    }
    // The hit test may have taken the capture (a skinned button does).
    if (HWND capture = GetCapture(); capture != nullptr && IsWindow(capture)) {
      target = capture;
    } else if (hit != HTCLIENT) {
      return nullptr;
    }
  }
  if (!IsWindow(target)) return nullptr;
  POINT at = screen;
  ScreenToClient(target, &at);
  SendMessageA(target, message, Keys(), PointParam(at));
  return target;
}

HWND MouseClickAt(HWND window, POINT client) {
  MouseAt(window, client, WM_MOUSEMOVE);
  MouseAt(window, client, WM_LBUTTONDOWN);
  return MouseAt(window, client, WM_LBUTTONUP);
}

}  // namespace platform::testing

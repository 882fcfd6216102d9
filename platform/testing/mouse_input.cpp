/*
 * Plays one mouse message through cursor position, key state, hit test and capture before sending
 * it to the window that wins. Every handler on the way may destroy windows or change the capture,
 * so both are looked up again after each send.
 */
#include "platform/testing/mouse_input.h"

#include "platform/win/mouse_target.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::testing {

using platform::win::ButtonKey;
using platform::win::IsPress;
using platform::win::MouseKeys;
using platform::win::PointParam;

HWND MouseAt(HWND window, POINT client, UINT message) {
  if (!IsWindow(window)) return nullptr;
  POINT screen = client;
  ClientToScreen(window, &screen);
  platform::win::SetCursorPosition(screen);
  if (const int key = ButtonKey(message)) {
    // A double-click message stands for the second press, so it too leaves the button down.
    const bool down =
        IsPress(message) || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
    platform::win::SetKeyDown(key, down);
  }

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
  // The target need not be `window`: if its client area starts 100 pixels further left, x 10
  // becomes 110.
  POINT at = screen;
  ScreenToClient(target, &at);
  SendMessageA(target, message, MouseKeys(), PointParam(at));
  return target;
}

HWND MouseClickAt(HWND window, POINT client) {
  // Each step is routed afresh, so a capture taken on the press also gets the release.
  MouseAt(window, client, WM_MOUSEMOVE);
  MouseAt(window, client, WM_LBUTTONDOWN);
  return MouseAt(window, client, WM_LBUTTONUP);
}

}  // namespace platform::testing

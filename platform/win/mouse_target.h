// Which window a mouse event belongs to.
#pragma once

#include "platform/win/win_types.h"

namespace platform::win {

// The window that has the capture, or else the deepest visible and enabled descendant of
// `top` under the screen point (a disabled child passes the mouse to its parent; the first
// child in the family order lies on top). `top` itself when no child is under the point,
// NULL when `top` is hidden or disabled (a modal box owns the input) or the point is outside.
HWND MouseTarget(HWND top, POINT screen);

// The button key a mouse message presses or releases (VK_LBUTTON, VK_RBUTTON, the middle
// button's 0x04), 0 for none; whether it is a press; the MK_* keys held now; a point as the
// message's lParam.
int ButtonKey(UINT message);
bool IsPress(UINT message);
WPARAM MouseKeys();
LPARAM PointParam(POINT p);

}  // namespace platform::win

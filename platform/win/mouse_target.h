// Which window a mouse event belongs to.
#pragma once

#include "platform/win/win_types.h"

namespace platform::win {

// The window that has the capture, or else the deepest visible and enabled descendant of
// `top` under the screen point (a disabled child passes the mouse to its parent; the first
// child in the family order lies on top). `top` itself when no child is under the point,
// NULL when `top` is hidden or disabled (a modal box owns the input) or the point is outside.
HWND MouseTarget(HWND top, POINT screen);

}  // namespace platform::win

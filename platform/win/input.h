// Input routing: which window a point or a key belongs to, and the calls the live window
// (or a test) uses to turn the person's mouse and keys into window messages.
#pragma once

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

// The deepest visible child under a screen point, searching top-level windows in z-order.
HWND WindowFromPoint(POINT screen);
// The direct child of `parent` under a point in `parent`'s client coordinates (hidden ones
// included, as on the original platform), `parent` itself when none, NULL outside it.
HWND ChildWindowFromPoint(HWND parent, POINT client);
BOOL IsWindowUnicode(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
// Rectangles only (a region argument is not supported and must be NULL).
BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags);

namespace platform::win {

// Moves the cursor to `screen` and posts a mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...)
// to the window that has the capture, or else the one under the point, with the point in
// its client coordinates; WM_MOUSEWHEEL goes to the focus window with the point on the screen
// and the delta in the high word of `wParam`. The button keys of `wParam` come from the key
// state. Returns the window it went to, or NULL.
HWND PostMouseInput(UINT message, POINT screen, WPARAM wParam = 0);
// Sets the key state and posts WM_KEYDOWN / WM_KEYUP / WM_CHAR to the focus window of the
// thread that owns `window` (the active window's thread when NULL). Returns the target.
HWND PostKeyInput(UINT message, WPARAM key, HWND window = nullptr);

}  // namespace platform::win

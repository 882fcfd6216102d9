// The pointer in tests, routed as the live window routes the person's mouse: the cursor
// position and button keys are set, the target is the capture window or else the window under
// the point, which is first sent WM_NCHITTEST and WM_SETCURSOR (a control may take the capture
// there); only a client hit gets the client message. Messages are sent, not posted, so a test
// sees their effect when the call returns.
#pragma once

#include "platform/win/win_constants.h"
#include "platform/win/win_types.h"

namespace platform::testing {

// A mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...) at a point of `window`'s client area,
// routed through the top-level window that holds it. Answers the window that got the client
// message, or null when none did (a non-client hit, nothing under the point).
HWND MouseAt(HWND window, POINT client, UINT message = WM_MOUSEMOVE);

// Move, press and release at one point.
HWND MouseClickAt(HWND window, POINT client);

}  // namespace platform::testing

// The picture of a top-level window: its own surface with every visible descendant's
// surface drawn over it at the child's place, later siblings first so the first child of
// the family order ends on top. This is what the live window shows.
#pragma once

#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

namespace platform::live {

// Fills `out` (resized to the client size of `top`); false when `top` is no window or has
// no surface.
bool ComposeWindow(HWND top, platform::gfx::Surface& out);

}  // namespace platform::live

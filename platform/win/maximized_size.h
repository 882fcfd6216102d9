// The size of a maximised window (GetSystemMetrics SM_CXMAXIMIZED / SM_CYMAXIMIZED), which a
// program may use to pick its layout apart from the screen size (HORZRES). It follows the
// screen (its size plus a frame on each side) unless a test or the live program sets it.
#pragma once

namespace platform::win {

// 0 for either lets that side follow the screen again.
void SetMaximizedSize(int width, int height);

// Internal: the answer of GetSystemMetrics, with the input state's lock held.
int MaximizedExtentLocked(bool horizontal);

}  // namespace platform::win

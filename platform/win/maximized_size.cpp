/*
 * Keeps a settable size for maximised windows in the shared input state and computes each side's
 * extent.
 */
#include "platform/win/maximized_size.h"

#include <algorithm>

#include "platform/win/input_state.h"

namespace platform::win {

namespace {
constexpr int kFrame = 4;  // SM_CXFRAME: a maximised window's frame lies off the screen
}

void SetMaximizedSize(int width, int height) {
  std::lock_guard lock(Input().m);
  // Negative sizes become 0, which means follow the screen.
  Input().maximizedWidth = std::max(width, 0);
  Input().maximizedHeight = std::max(height, 0);
}

int MaximizedExtentLocked(bool horizontal) {
  const InputState& s = Input();
  const int set = horizontal ? s.maximizedWidth : s.maximizedHeight;
  if (set > 0) return set;
  // An unset 1280 gives 1280 + 2 * 4 = 1288.
  return (horizontal ? s.screenWidth : s.screenHeight) + 2 * kFrame;
}

}  // namespace platform::win

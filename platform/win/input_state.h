// Input state shared by the window service files (internal): cursor, capture, foreground
// window, screen size and key state.
#pragma once

#include <mutex>

#include "platform/win/user_types.h"

namespace platform::win {

struct InputState {
  std::mutex m;
  POINT cursor{0, 0};
  HCURSOR cursorShape = nullptr;
  int showCount = 0;
  HWND capture = nullptr;
  HWND foreground = nullptr;
  int screenWidth = 1280;
  int screenHeight = 1024;
  // A maximised window's size when set apart from the screen (0: follows the screen).
  int maximizedWidth = 0;
  int maximizedHeight = 0;
  bool keys[256] = {};
  bool toggled[256] = {};  // the lock keys' on state, flipped by each press
};

inline InputState& Input() {
  static InputState* state = new InputState;
  return *state;
}

}  // namespace platform::win

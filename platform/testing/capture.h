// Everything the code shows or sends outside, recorded for tests to read: message boxes,
// window flashes, and whatever other services record here (sounds played, processes
// started, packets sent). Recording is always on and cheap; tests Clear() it first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/win_types.h"

namespace platform::testing {

struct CaptureEvent {
  std::string channel;  // "MessageBox", "FlashWindow", ...
  std::string text;     // GBK, as the code produced it
  uintptr_t value = 0;  // a handle or number that goes with it
  DWORD tick = 0;       // GetTickCount at the time
  DWORD threadId = 0;
};

class Capture {
 public:
  static void Record(std::string_view channel, std::string_view text, uintptr_t value = 0);
  // All events, or those of one channel, in the order they happened.
  static std::vector<CaptureEvent> Events();
  static std::vector<CaptureEvent> Events(std::string_view channel);
  static void Clear();
};

}  // namespace platform::testing

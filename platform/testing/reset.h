// Puts the platform back in a known state between tests run in one process: the calling
// thread's windows are destroyed (with their messages), its queue, timers and quit flag
// dropped, input state, captures and message-box records cleared, and virtual time set to
// `startMs`.
#pragma once

#include <cstdint>

#include "platform/clock/clock.h"

namespace platform::testing {

void ResetThisThread(uint64_t startMs = platform::clock::kDefaultStartMs);

}  // namespace platform::testing

// What the game clock shows for the side to move at one tick: the step time left and the
// game time left, in whole seconds. Everything is computed in signed 64-bit milliseconds and
// cut to whole seconds (toward zero) only at the end, so a step that ran out by less than a
// second still reads 0 and only a full second over reads -1: the time is up when the step
// reading is below 0.
#pragma once

#include <cstdint>

#include "hosts/tolvic/seam/game_records.h"

namespace tolvic {

struct ClockReading {
  bool byoyomi = false;     // the side's game time is used up: each move has the byoyomi
  int64_t stepSeconds = 0;  // may be negative
  int64_t gameSeconds = 0;  // never negative
};

// `usedMs`: the side's game time used before this move; `watchRemainderMs`: the step time
// that was left when a watcher joined (0 otherwise); `elapsedMs`: since the turn started.
ClockReading ReadClock(const TimeLimits& limits, int64_t usedMs, int64_t watchRemainderMs,
                       int64_t elapsedMs);

}  // namespace tolvic

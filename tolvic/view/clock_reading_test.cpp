// The clock's arithmetic: milliseconds in signed 64 bits, whole seconds toward zero at the end.
#include "tolvic/view/clock_reading.h"

#include <gtest/gtest.h>

namespace tolvic {
namespace {

TEST(ClockReading, MillisecondsFirstWholeSecondsLast) {
  const TimeLimits rule{16, 900000, 60000, 30000};
  struct Case {
    TimeLimits limits;
    int64_t used, remainder, elapsed;
    bool byoyomi;
    int64_t step, game;
  } cases[] = {
      {rule, 0, 0, 0, false, 60, 900},
      {rule, 0, 0, 999, false, 59, 899},
      {rule, 0, 0, 59999, false, 0, 840},
      {rule, 0, 0, 60999, false, 0, 839},   // less than a second over still reads 0
      {rule, 0, 0, 61000, false, -1, 839},  // a full second over: the time is up
      {rule, 0, 50000, 0, false, 50, 900},  // a watcher's remainder
      {rule, 899999, 0, 0, false, 60, 0},
      {rule, 900000, 0, 0, true, 30, 0},  // the game time used: byoyomi
      {rule, 950000, 0, 31000, true, -1, 0},
      // A remainder above the step time, and times near the top of 32 bits, never wrap.
      {{16, 900000, 20000, 90000}, 0, 90000, 1000, false, 89, 899},
      {{16, 0xFFFFFFFFu, 0xFFFFFFFFu, 0}, 0, 0, 0xFFFFFFFFll, false, 0, 0},
      {{16, 0, 0, 0}, 0, 0, 500, true, 0, 0},
  };
  for (const Case& c : cases) {
    const ClockReading r = ReadClock(c.limits, c.used, c.remainder, c.elapsed);
    EXPECT_EQ(r.byoyomi, c.byoyomi) << c.used << " " << c.elapsed;
    EXPECT_EQ(r.stepSeconds, c.step) << c.used << " " << c.elapsed;
    EXPECT_EQ(r.gameSeconds, c.game) << c.used << " " << c.elapsed;
  }
}

}  // namespace
}  // namespace tolvic

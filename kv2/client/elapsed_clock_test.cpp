// The seconds clock over the millisecond tick, driven by virtual time: it rises across the
// tick's 32-bit wrap (losing one millisecond there), moves its base after a day, and restarts.
#include "kv2/client/elapsed_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock/clock.h"

namespace {

class ElapsedClockTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::clock::UseRealTime(); }
};

TEST_F(ElapsedClockTest, ReadingsFollowTheTickAcrossWrapsAndDays) {
  struct Step {
    uint64_t advanceMs;
    double seconds;
  };
  struct Case {
    const char* what;
    uint64_t startMs;
    std::vector<Step> steps;
  };
  constexpr uint64_t kWrap = uint64_t{1} << 32;
  const Case cases[] = {
      {"plain", 600000, {{0, 0.0}, {40, 0.04}, {0, 0.04}, {1960, 2.0}}},
      {"across the wrap", kWrap - 500, {{400, 0.4}, {200, 0.599}, {1000, 1.599}}},
      {"wrap to exactly zero", kWrap - 10, {{10, 0.009}, {5, 0.014}}},
      {"a day moves the base", 1000, {{86400001, 86400.001}, {1, 86400.002}, {999, 86401.001}}},
  };
  for (const Case& c : cases) {
    platform::clock::UseVirtualTime(c.startMs);
    CElapsedClock clock;
    for (const Step& s : c.steps) {
      platform::clock::AdvanceWithoutDispatch(s.advanceMs);
      EXPECT_NEAR(clock.Now(), s.seconds, 1e-9) << c.what << " +" << s.advanceMs;
    }
  }
}

TEST_F(ElapsedClockTest, RestartCountsFromZeroAgain) {
  platform::clock::UseVirtualTime(5000);
  CElapsedClock clock;
  platform::clock::AdvanceWithoutDispatch(3000);
  EXPECT_NEAR(clock.Now(), 3.0, 1e-9);
  clock.Restart();
  EXPECT_EQ(clock.Now(), 0.0);
  platform::clock::AdvanceWithoutDispatch(250);
  EXPECT_NEAR(clock.Now(), 0.25, 1e-9);
}

}  // namespace

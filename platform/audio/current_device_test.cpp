/*
 * Checks the default recorder, its clock and the switch to live output and back. The device and
 * clock are process-wide, so the test starts from a fresh recorder and ends on one.
 */
#include "platform/audio/current_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_test_support.h"

namespace platform::audio {
namespace {

using testing::Constant;

TEST(CurrentDevice, RecordsByDefaultWithTheProcessClockAndSwitchesToLiveOutput) {
  SetCurrentDevice(nullptr);
  SetRecorderTimeSource([] { return uint64_t{777}; });
  auto sample = Constant(1, 8000, 80, 1);
  for (int round = 0; round < 2; ++round) {  // the current recorder, then a fresh one
    SCOPED_TRACE(round);
    auto recorder = CurrentRecorder();
    ASSERT_TRUE(recorder);
    CurrentDevice()->Play(sample, {});
    ASSERT_EQ(recorder->Events().size(), 1u);
    EXPECT_EQ(recorder->Events()[0].time, 777u);
    // The second round's recorder is made after the clock was set, so it must inherit the 777.
    SetCurrentDevice(nullptr);
  }
  SetRecorderTimeSource(nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(UseLiveOutput());
  EXPECT_FALSE(CurrentRecorder());
  EXPECT_NE(CurrentDevice()->Play(sample, {}), 0u);
  SetCurrentDevice(nullptr);
  EXPECT_TRUE(CurrentRecorder());
}

}  // namespace
}  // namespace platform::audio

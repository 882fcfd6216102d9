/*
 * Plays one short and one looping sound on SDL's dummy driver and checks that the callback alone
 * brings the short one to its end.
 */
#include "platform/live/sdl_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_test_support.h"

namespace platform::live {
namespace {

using audio::ChannelId;
using audio::testing::Constant;

TEST(SdlSoundDevice, PlaysThroughTheDummyDriverUntilTheSoundEnds) {
  // Has to come before Open, because SDL picks its driver when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto device = SdlSoundDevice::Open(error);
  ASSERT_TRUE(device) << error;
  ChannelId once = device->Play(Constant(1, 22050, 2205, 100), {});  // 100 ms
  ChannelId loop = device->Play(Constant(2, 44100, 441, 100, 100), {30, 50, 1.0f, true});
  ASSERT_NE(once, 0u);
  EXPECT_TRUE(device->IsPlaying(once));
  device->WaitUntilDone(once, 3000);
  EXPECT_FALSE(device->IsPlaying(once)) << "the callback ran the sound to its end";
  // 100 ms at the output rate is 4410 frames; half of that leaves room for buffering.
  EXPECT_GT(device->FramesMixed(), 4410u / 2);
  EXPECT_TRUE(device->IsPlaying(loop));
  device->Stop(loop);
  EXPECT_FALSE(device->IsPlaying(loop));
}

}  // namespace
}  // namespace platform::live

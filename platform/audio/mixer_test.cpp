/*
 * Checks the mixer's output value by value, then its locking under concurrent use. Samples hold
 * one constant value, so the output shows gain and length directly, with no waveform to compare.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/audio/audio_test_support.h"

namespace platform::audio {
namespace {

using testing::Constant;

// The pitch 2 and 16000 Hz cases both step two source frames per output frame: four source frames
// fill two output frames and the third is silent.
TEST(Mixer, AppliesVolumePanPitchLoopAndSaturates) {
  struct Case {
    const char* what;
    std::shared_ptr<Sample> sample;
    PlayParams params;
    size_t frames;
    std::vector<int16_t> expect;  // interleaved L,R
  } cases[] = {
      {"mono at full volume on both sides",
       Constant(1, 8000, 2, 1000),
       {},
       3,
       {1000, 1000, 1000, 1000, 0, 0}},
      {"half volume", Constant(1, 8000, 1, 1000), {50, 0, 1.0f, false}, 1, {500, 500}},
      {"pan right silences the left",
       Constant(1, 8000, 1, 1000),
       {100, 100, 1.0f, false},
       1,
       {0, 1000}},
      {"pan half left", Constant(1, 8000, 1, 1000), {100, -50, 1.0f, false}, 1, {1000, 500}},
      {"stereo keeps its sides", Constant(2, 8000, 1, 300, -700), {}, 1, {300, -700}},
      {"loop wraps",
       Constant(1, 8000, 2, 10),
       {100, 0, 1.0f, true},
       5,
       {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
      {"pitch 2 plays in half the frames",
       Constant(1, 8000, 4, 10),
       {100, 0, 2.0f, false},
       3,
       {10, 10, 10, 10, 0, 0}},
      {"source at twice the output rate", Constant(1, 16000, 4, 10), {}, 3, {10, 10, 10, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer mixer(8000);
    ChannelId id = mixer.Play(c.sample, c.params);
    ASSERT_NE(id, 0u);
    // Starts as 99, so an untouched frame cannot pass for silence.
    std::vector<int16_t> out(c.frames * 2, 99);
    mixer.Mix(out.data(), c.frames);
    EXPECT_EQ(out, c.expect);
    // Each one-shot sample is used up within its block, so only the looping case still plays.
    EXPECT_EQ(mixer.IsPlaying(id), c.params.loop);
  }
  Mixer mixer(8000);
  mixer.Play(Constant(1, 8000, 4, 30000), {});
  ChannelId second = mixer.Play(Constant(1, 8000, 4, 30000), {});
  int16_t out[2];
  mixer.Mix(out, 1);
  EXPECT_EQ(out[0], 32767) << "the sum saturates";
  mixer.Stop(second);
  // The first sound continues from its second frame, alone and so below the limit.
  mixer.Mix(out, 1);
  EXPECT_EQ(out[0], 30000);
  EXPECT_EQ(mixer.Play(Constant(1, 8000, 0, 1), {}), 0u) << "an empty sample gives no channel";
}

TEST(Mixer, PlayAndStopFromAnotherThreadWhileMixing) {
  Mixer mixer(8000);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<int16_t> out(256);
    while (!done) mixer.Mix(out.data(), 128);
  });
  auto s = Constant(1, 8000, 64, 1);
  for (int i = 0; i < 2000; ++i) {
    // Even rounds loop and would never end by themselves; odd ones run out after 64 frames, within
    // one 128-frame block.
    ChannelId c = mixer.Play(s, {100, 0, 1.0f, i % 2 == 0});
    if (i % 3 == 0) mixer.Stop(c);
  }
  mixer.StopAll();
  done = true;
  // Joined before `mixer` and `done` go out of scope, since the thread uses both by reference.
  audio.join();
  EXPECT_EQ(mixer.ActiveChannels(), 0u);
}

}  // namespace
}  // namespace platform::audio

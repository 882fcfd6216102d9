/*
 * Tests the recording device by itself, once with a clock the test sets by hand and once with its
 * built-in call counter. The first test checks the exact millisecond at which sounds end, the
 * second the order of events and the clamping of odd parameters.
 */
#include "platform/audio/recording_device.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_test_support.h"
#include "platform/audio/ogg.h"
#include "platform/audio/sound_file.h"
#include "platform/audio/wav.h"

namespace platform::audio {
namespace {

using testing::Constant;

TEST(RecordingDevice, LogsAWavAndAnOggPlayedLoopedAndStopped) {
  uint64_t now = 1000;
  RecordingDevice device([&now] { return now; });
  // Real decoded files: a 100 ms WAV and a 200 ms OGG.
  std::string error;
  // 1000 frames at 10000 Hz are 100 ms; the Ogg below has 2000 frames, so 200 ms.
  auto wav = DecodeSound(EncodeWav(*Constant(1, 10000, 1000, 5)), "select.wav", error);
  std::vector<uint8_t> oggBytes;
  ASSERT_TRUE(EncodeOgg(*Constant(2, 10000, 2000, 900, -900), 0.3f, oggBytes, error)) << error;
  auto ogg = DecodeSound(oggBytes, "Music0.ogg", error);
  ASSERT_TRUE(wav && ogg) << error;

  ChannelId a = device.Play(wav, {});
  ChannelId b = device.Play(ogg, {40, -20, 1.0f, true});
  EXPECT_NE(a, b);
  // One millisecond before the end and then the end itself, to pin down the boundary.
  now = 1099;
  EXPECT_TRUE(device.IsPlaying(a));
  now = 1100;
  EXPECT_FALSE(device.IsPlaying(a)) << "a 100 ms sound ends after 100 ms";
  EXPECT_TRUE(device.IsPlaying(b)) << "a looping sound plays on";
  device.Stop(a);  // already over: not logged
  now = 5000;
  device.Stop(b);
  device.Stop(b);  // twice: logged once
  EXPECT_FALSE(device.IsPlaying(b));
  // 100 ms at pitch 2 last 50 ms, so a start at 5000 ends at 5050.
  ChannelId fast = device.Play(wav, {100, 0, 2.0f, false});
  now = 5049;
  EXPECT_TRUE(device.IsPlaying(fast));
  now = 5050;
  EXPECT_FALSE(device.IsPlaying(fast)) << "pitch 2 halves the length";

  auto events = device.Events();
  // Play, Play, Stop of the loop and the fast Play. The Stop on the finished sound and the
  // repeated one left no trace.
  ASSERT_EQ(events.size(), 4u);
  using K = SoundEvent::Kind;
  EXPECT_EQ(events[0].kind, K::Play);
  EXPECT_EQ(events[0].name, "select.wav");
  EXPECT_EQ(events[0].time, 1000u);
  EXPECT_EQ(events[0].volume, 100);
  EXPECT_FALSE(events[0].loop);
  EXPECT_EQ(events[1].kind, K::Play);
  EXPECT_EQ(events[1].name, "Music0.ogg");
  EXPECT_EQ(events[1].volume, 40);
  EXPECT_EQ(events[1].pan, -20);
  EXPECT_TRUE(events[1].loop);
  EXPECT_EQ(events[2].kind, K::Stop);
  EXPECT_EQ(events[2].channel, b);
  EXPECT_EQ(events[2].time, 5000u);
  EXPECT_EQ(events[3].pitch, 2.0f);
}

TEST(RecordingDevice, WithoutATimeSourceKeepsOrderAndClampsParameters) {
  RecordingDevice device;
  auto s = Constant(1, 8000, 8000, 1);
  // A null sample is refused before a time is taken or an id used, so it leaves no event.
  EXPECT_EQ(device.Play(nullptr, {}), 0u);
  // 8000 frames at 8000 Hz give a length of 1000, while the counter only reaches 3 here, so the
  // channel still counts as playing for the next two calls.
  ChannelId c = device.Play(s, {250, -300, -1.0f, false});
  device.SetVolume(c, -5);
  device.Stop(c);
  auto events = device.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_LT(events[0].time, events[1].time);
  EXPECT_LT(events[1].time, events[2].time);
  EXPECT_EQ(events[0].volume, 100);
  EXPECT_EQ(events[0].pan, -100);
  // The negative pitch comes back as the normal 1.0.
  EXPECT_EQ(events[0].pitch, 1.0f);
  EXPECT_EQ(events[1].volume, 0);
}

}  // namespace
}  // namespace platform::audio

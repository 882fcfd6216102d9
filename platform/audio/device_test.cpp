/*
 * Tests playback at three levels: a recording device on a fake clock, the mixer's arithmetic and
 * locking, and SDL output through its dummy driver. Constant samples let the expected output be
 * worked out by hand. The last test changes the process-wide device and clock and leaves a
 * recorder in place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/current_device.h"
#include "platform/audio/mixer.h"
#include "platform/audio/ogg.h"
#include "platform/audio/recording_device.h"
#include "platform/audio/sdl_device.h"
#include "platform/audio/sound_file.h"
#include "platform/audio/wav.h"

namespace platform::audio {
namespace {

// `right` is used only for two channels; any other count stores one value per frame.
std::shared_ptr<Sample> Constant(int channels, int rate, size_t frames, int16_t left,
                                 int16_t right = 0, const char* name = "s") {
  auto s = std::make_shared<Sample>();
  s->name = name;
  s->channels = channels;
  s->rate = rate;
  for (size_t f = 0; f < frames; ++f) {
    s->pcm.push_back(left);
    if (channels == 2) s->pcm.push_back(right);
  }
  return s;
}

// The clock moves only when the test assigns `now`, so the end of a sound can be checked to the
// millisecond. Four events are expected: two plays, the loop's stop and the pitched play. A sound
// that runs out by itself logs nothing.
TEST(RecordingDevice, LogsAWavAndAnOggPlayedLoopedAndStopped) {
  uint64_t now = 1000;
  RecordingDevice device([&now] { return now; });
  // Real decoded files: a 100 ms WAV and a 200 ms OGG.
  std::string error;
  // 1000 frames at 10000 Hz last 100 ms; the OGG's 2000 frames last 200 ms.
  auto wav = DecodeSound(EncodeWav(*Constant(1, 10000, 1000, 5)), "select.wav", error);
  std::vector<uint8_t> oggBytes;
  ASSERT_TRUE(EncodeOgg(*Constant(2, 10000, 2000, 900, -900), 0.3f, oggBytes, error)) << error;
  auto ogg = DecodeSound(oggBytes, "Music0.ogg", error);
  ASSERT_TRUE(wav && ogg) << error;

  ChannelId a = device.Play(wav, {});
  ChannelId b = device.Play(ogg, {40, -20, 1.0f, true});
  EXPECT_NE(a, b);
  now = 1099;
  EXPECT_TRUE(device.IsPlaying(a));
  now = 1100;
  EXPECT_FALSE(device.IsPlaying(a)) << "a 100 ms sound ends after 100 ms";
  EXPECT_TRUE(device.IsPlaying(b)) << "a looping sound plays on";
  device.Stop(a);  // already over: not logged
  now = 5000;
  // Without looping, the 200 ms sound would have ended at 1200 and this stop would not be logged.
  device.Stop(b);
  device.Stop(b);  // twice: logged once
  EXPECT_FALSE(device.IsPlaying(b));
  ChannelId fast = device.Play(wav, {100, 0, 2.0f, false});
  now = 5049;
  EXPECT_TRUE(device.IsPlaying(fast));
  now = 5050;
  EXPECT_FALSE(device.IsPlaying(fast)) << "pitch 2 halves the length";

  auto events = device.Events();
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

// With no clock given, event times need only rise from call to call. The null play logs nothing,
// so the three events are the play, the volume change and the stop.
TEST(RecordingDevice, WithoutATimeSourceKeepsOrderAndClampsParameters) {
  RecordingDevice device;
  auto s = Constant(1, 8000, 8000, 1);
  EXPECT_EQ(device.Play(nullptr, {}), 0u);
  // Logged as 100, -100 and 1: volume and pan go to the nearest limit, a negative pitch to normal
  // speed.
  ChannelId c = device.Play(s, {250, -300, -1.0f, false});
  device.SetVolume(c, -5);
  device.Stop(c);
  auto events = device.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_LT(events[0].time, events[1].time);
  EXPECT_LT(events[1].time, events[2].time);
  EXPECT_EQ(events[0].volume, 100);
  EXPECT_EQ(events[0].pan, -100);
  EXPECT_EQ(events[0].pitch, 1.0f);
  EXPECT_EQ(events[1].volume, 0);
}

// Each case plays one sample on a fresh 8000 Hz mixer. Half left keeps the left gain at 100 * 100
// and cuts the right to 100 * 50, in units of 1/10000, so 1000 comes out as 1000 and 500.
TEST(Mixer, AppliesVolumePanPitchLoopAndSaturates) {
  struct Case {
    const char* what;
    std::shared_ptr<Sample> sample;
    PlayParams params;
    size_t frames;
    std::vector<int16_t> expect;  // interleaved L,R
  } cases[] = {
      {"mono at full volume on both sides", Constant(1, 8000, 2, 1000), {}, 3,
       {1000, 1000, 1000, 1000, 0, 0}},
      {"half volume", Constant(1, 8000, 1, 1000), {50, 0, 1.0f, false}, 1, {500, 500}},
      {"pan right silences the left", Constant(1, 8000, 1, 1000), {100, 100, 1.0f, false}, 1,
       {0, 1000}},
      {"pan half left", Constant(1, 8000, 1, 1000), {100, -50, 1.0f, false}, 1, {1000, 500}},
      {"stereo keeps its sides", Constant(2, 8000, 1, 300, -700), {}, 1, {300, -700}},
      {"loop wraps", Constant(1, 8000, 2, 10), {100, 0, 1.0f, true}, 5,
       {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
      {"pitch 2 plays in half the frames", Constant(1, 8000, 4, 10), {100, 0, 2.0f, false}, 3,
       {10, 10, 10, 10, 0, 0}},
      {"source at twice the output rate", Constant(1, 16000, 4, 10), {}, 3,
       {10, 10, 10, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer mixer(8000);
    ChannelId id = mixer.Play(c.sample, c.params);
    ASSERT_NE(id, 0u);
    // Filled with 99 so that the silent frames pass only if Mix writes the zeros itself.
    std::vector<int16_t> out(c.frames * 2, 99);
    mixer.Mix(out.data(), c.frames);
    EXPECT_EQ(out, c.expect);
    EXPECT_EQ(mixer.IsPlaying(id), c.params.loop);
  }
  Mixer mixer(8000);
  mixer.Play(Constant(1, 8000, 4, 30000), {});
  ChannelId second = mixer.Play(Constant(1, 8000, 4, 30000), {});
  int16_t out[2];
  // 30000 + 30000 = 60000 is clamped; plain 16-bit wrapping would give -5536.
  mixer.Mix(out, 1);
  EXPECT_EQ(out[0], 32767) << "the sum saturates";
  mixer.Stop(second);
  mixer.Mix(out, 1);
  EXPECT_EQ(out[0], 30000);
  EXPECT_EQ(mixer.Play(Constant(1, 8000, 0, 1), {}), 0u) << "an empty sample gives no channel";
}

// Plays and stops sounds while another thread mixes. Loops that are not stopped, such as i = 2,
// last until StopAll, so the final count of 0 depends on it.
TEST(Mixer, PlayAndStopFromAnotherThreadWhileMixing) {
  Mixer mixer(8000);
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<int16_t> out(256);
    while (!done) mixer.Mix(out.data(), 128);
  });
  auto s = Constant(1, 8000, 64, 1);
  for (int i = 0; i < 2000; ++i) {
    ChannelId c = mixer.Play(s, {100, 0, 1.0f, i % 2 == 0});
    if (i % 3 == 0) mixer.Stop(c);
  }
  mixer.StopAll();
  done = true;
  audio.join();
  EXPECT_EQ(mixer.ActiveChannels(), 0u);
}

TEST(SdlDevice, PlaysThroughTheDummyDriverUntilTheSoundEnds) {
  // SDL picks its driver when audio is initialised, so this must come before Open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto device = SdlDevice::Open(error);
  ASSERT_TRUE(device) << error;
  ChannelId once = device->Play(Constant(1, 22050, 2205, 100), {});  // 100 ms
  ChannelId loop = device->Play(Constant(2, 44100, 441, 100, 100), {30, 50, 1.0f, true});
  ASSERT_NE(once, 0u);
  EXPECT_TRUE(device->IsPlaying(once));
  device->WaitUntilDone(once, 3000);
  EXPECT_FALSE(device->IsPlaying(once)) << "the callback ran the sound to its end";
  // 100 ms is 4410 frames at 44100 Hz; asking for more than half avoids depending on an exact
  // count.
  EXPECT_GT(device->FramesMixed(), 4410u / 2);
  EXPECT_TRUE(device->IsPlaying(loop));
  device->Stop(loop);
  EXPECT_FALSE(device->IsPlaying(loop));
}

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
    // Swaps in a new recorder, which must start with an empty log and still stamp 777.
    SetCurrentDevice(nullptr);
  }
  // The clock outlives the devices, so it is cleared here to keep 777 out of later recorders.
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

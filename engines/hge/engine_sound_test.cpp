/*
 * Drives the engine's sound calls against a recording device and checks the events it logs. The
 * fixture writes small generated sound files before the engine starts, then swaps in a fresh
 * recorder, so each test begins with an empty event list. Time is virtual: it moves only when a
 * test advances it, which makes event times and the end of a sound exact. The tests cover playing
 * and looping, loads that fail, and plays from several threads at once.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engines/hge/engine_test_fixture.h"
#include "platform/audio/current_device.h"
#include "platform/audio/ogg.h"
#include "platform/audio/wav.h"

namespace hge::testing {
namespace {

using platform::audio::SoundEvent;

// Makes a mono sawtooth: 300 ms at 8000 Hz gives 8000 * 300 / 1000 = 2400 samples. The values
// climb from 0 to 15000 in steps of 1000, well inside int16_t.
platform::audio::Sample Tone(int ms) {
  platform::audio::Sample s;
  s.rate = 8000;
  s.channels = 1;
  s.pcm.resize(static_cast<size_t>(s.rate * ms / 1000));
  for (size_t i = 0; i < s.pcm.size(); ++i) s.pcm[i] = static_cast<int16_t>((i % 16) * 1000);
  return s;
}

class SoundTest : public EngineTest {
 public:
  void BeforeInitiate() override {
    auto wav = platform::audio::EncodeWav(Tone(300));
    WriteFile(m_Dir / "sound" / "Dravo" / "move.wav", std::string(wav.begin(), wav.end()));
    std::vector<uint8_t> ogg;
    std::string error;
    ASSERT_TRUE(platform::audio::EncodeOgg(Tone(500), 0.3f, ogg, error)) << error;
    WriteFile(m_Dir / "sound" / "Dravo" / "Music1.ogg", std::string(ogg.begin(), ogg.end()));
    WriteFile(m_Dir / "sound" / "Dravo" / "noise.wav", "RIFF\x10\0\0\0WAVEjunk");
  }
  // The recorder is replaced after the base SetUp because System_Initiate, called there, is what
  // ties recorder time to the platform clock.
  void SetUp() override {
    EngineTest::SetUp();
    platform::audio::SetCurrentDevice(nullptr);  // a fresh recorder on the engine's clock
    m_Recorder = platform::audio::CurrentRecorder();
    ASSERT_NE(m_Recorder, nullptr);
  }
  std::shared_ptr<platform::audio::RecordingDevice> m_Recorder;
};

TEST_F(SoundTest, EffectsPlayOnTheDeviceAndALoopStopsWhenTold) {
  HEFFECT wav = hge->Effect_Load("sound\\Dravo\\move.wav");
  // The folder on disk is sound/Dravo, so this load also needs a lookup that ignores case and
  // accepts backslashes.
  HEFFECT ogg = hge->Effect_Load("Sound\\DRAVO\\Music1.ogg");
  ASSERT_NE(wav, 0u);
  ASSERT_NE(ogg, 0u);
  uint64_t t0 = platform::clock::NowMs();
  HCHANNEL a = hge->Effect_Play(wav);
  platform::clock::AdvanceWithoutDispatch(200);
  HCHANNEL music = hge->Effect_PlayEx(ogg, 40, -20, 1.5f, true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(music, a);
  // The clock now stands at t0 + 5200: the 300 ms sound ended at t0 + 300, while the loop has
  // outlasted its 500 ms many times over.
  platform::clock::AdvanceWithoutDispatch(5000);
  EXPECT_FALSE(hge->Channel_IsPlaying(a)) << "300 ms are over";
  EXPECT_TRUE(hge->Channel_IsPlaying(music)) << "a loop plays on";
  hge->Channel_Stop(music);
  EXPECT_FALSE(hge->Channel_IsPlaying(music));
  hge->Channel_Stop(music);  // stale: harmless
  hge->Channel_Stop(0);

  auto events = m_Recorder->Events();
  // Two plays and one stop. The second stop of music and the stop of channel 0 must leave no
  // event.
  ASSERT_EQ(events.size(), 3u);
  struct Expected {
    SoundEvent::Kind kind;
    uint64_t at;
    HCHANNEL channel;
    const char* name;
    int volume, pan;
    float pitch;
    bool loop;
  };
  const Expected expected[] = {
      {SoundEvent::Kind::Play, t0, a, "move.wav", 100, 0, 1.0f, false},
      {SoundEvent::Kind::Play, t0 + 200, music, "Music1.ogg", 40, -20, 1.5f, true},
      {SoundEvent::Kind::Stop, t0 + 5200, music, nullptr, 0, 0, 0, false},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].time, expected[i].at);
    EXPECT_EQ(events[i].channel, expected[i].channel);
    // A null name marks the Stop row, for which only kind, time and channel are compared.
    if (expected[i].name == nullptr) continue;
    EXPECT_EQ(events[i].name, expected[i].name);
    EXPECT_EQ(events[i].volume, expected[i].volume);
    EXPECT_EQ(events[i].pan, expected[i].pan);
    EXPECT_EQ(events[i].pitch, expected[i].pitch);
    EXPECT_EQ(events[i].loop, expected[i].loop);
  }
}

TEST_F(SoundTest, MissingOrBrokenSoundsGiveNoEffectAndNoChannel) {
  EXPECT_EQ(hge->Effect_Load("sound\\Dravo\\none.wav"), 0u);
  EXPECT_EQ(hge->Effect_Load("sound\\Dravo\\noise.wav"), 0u);
  EXPECT_EQ(hge->Effect_Load(nullptr), 0u);
  EXPECT_EQ(hge->Effect_Play(0), 0u);
  HEFFECT wav = hge->Effect_Load("sound\\Dravo\\move.wav");
  hge->Effect_Free(wav);
  EXPECT_EQ(hge->Effect_Play(wav), 0u) << "freed";
  // None of the failed plays may reach the device, not even the one with a freed handle.
  EXPECT_TRUE(m_Recorder->Events().empty());
}

// Four workers look up one effect while this thread keeps adding and erasing another in the same
// map. 4 * 25 plays must give exactly 100 events, counted only after the joins.
TEST_F(SoundTest, EffectsPlayFromOtherThreads) {
  HEFFECT wav = hge->Effect_Load("sound\\Dravo\\move.wav");
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 25; ++i) EXPECT_NE(hge->Effect_PlayEx(wav, 50), 0u);
    });
  }
  for (int i = 0; i < 25; ++i) {
    HEFFECT other = hge->Effect_Load("sound\\Dravo\\Music1.ogg");
    hge->Effect_Free(other);
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(m_Recorder->Events().size(), 100u);
}

}  // namespace
}  // namespace hge::testing

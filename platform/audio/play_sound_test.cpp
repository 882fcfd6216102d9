/*
 * Drives PlaySoundA and PlaySoundW against a RecordingDevice and reads its event log. Small WAV
 * files are written to a fresh directory per test, which becomes the current directory so that
 * relative names resolve there. Time moves only when a test changes m_Now, so whether a sound
 * still plays is exact and needs no sleeping.
 */
#include "platform/audio/play_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/current_device.h"
#include "platform/audio/wav.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"

namespace platform::audio {
namespace {

namespace fs = std::filesystem;
using K = SoundEvent::Kind;

// The current directory, the current device and the sound PlaySound remembers are process-wide, so
// SetUp replaces them and TearDown puts them back or clears them.
class PlaySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::path(DRAVO_BINARY_DIR) / "test-work" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir / "Dravo" / "Data" / "SOUND");
    Sample s;
    s.rate = 1000;
    // 100 frames at 1000 frames per second make exactly 100 ms, the length the time steps below
    // rely on.
    s.pcm.assign(100, 1);  // 100 ms
    Write("Dravo/Data/SOUND/select.wav", EncodeWav(s));
    Write("Dravo/Data/SOUND/go.wav", EncodeWav(s));
    Write("Dravo/Data/SOUND/将军.wav", EncodeWav(s));
    Write("Dravo/Data/SOUND/broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    m_Old = platform::files::CurrentDirectory();
    platform::files::SetCurrentDirectoryPath(m_Dir.string());
    // The clock reads m_Now through this fixture, so the device must not be asked for the time
    // once the fixture is gone.
    m_Device = std::make_shared<RecordingDevice>([this] { return m_Now; });
    SetCurrentDevice(m_Device);
  }
  void TearDown() override {
    // A null name makes PlaySound drop its reference to the device, so no sound is carried into
    // the next test.
    PlaySoundA(nullptr, nullptr, 0);
    platform::files::SetCurrentDirectoryPath(m_Old);
    SetCurrentDevice(nullptr);
  }
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(m_Dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  fs::path m_Dir;
  std::string m_Old;
  uint64_t m_Now = 0;
  std::shared_ptr<RecordingDevice> m_Device;
};

TEST_F(PlaySoundTest, HallStyleCallsFindTheFileAndRespectNoStop) {
  const DWORD hall = SND_ASYNC | SND_NOSTOP;  // 0x11
  // Backslashes and wrong letter case must still find select.wav.
  EXPECT_TRUE(PlaySoundA("dravo\\data\\sound\\SELECT.WAV", nullptr, hall));
  m_Now = 50;
  EXPECT_FALSE(PlaySoundA("Dravo\\Data\\SOUND\\go.wav", nullptr, hall)) << "select still plays";
  // The sound started at 0 and lasts 100 ms, so at 100 it is just over: 100 - 0 < 100 is false.
  m_Now = 100;
  EXPECT_TRUE(PlaySoundA("Dravo\\Data\\SOUND\\go.wav", nullptr, hall)) << "select is over";
  m_Now = 120;
  EXPECT_TRUE(PlaySoundA("Dravo/Data/SOUND/select.wav", nullptr, SND_ASYNC)) << "replaces go";
  auto e = m_Device->Events();
  // Select ended by itself, which logs nothing. Go had played only 20 of its 100 ms when it was
  // replaced, hence the single Stop.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].kind, K::Play);
  EXPECT_EQ(e[0].name, "select.wav");
  EXPECT_EQ(e[1].name, "go.wav");
  EXPECT_EQ(e[1].time, 100u);
  EXPECT_EQ(e[2].kind, K::Stop);
  EXPECT_EQ(e[2].name, "go.wav");
  EXPECT_EQ(e[3].name, "select.wav");
  EXPECT_EQ(e[3].time, 120u);
}

TEST_F(PlaySoundTest, LoopUntilPurgedOrReplaced) {
  struct Case {
    const char* what;
    LPCSTR stopName;
    DWORD stopFlags;
  } cases[] = {{"null name", nullptr, 0},
               {"purge", "Dravo\\Data\\SOUND\\go.wav", SND_PURGE},
               {"another sound", "Dravo\\Data\\SOUND\\go.wav", SND_ASYNC | SND_FILENAME}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the log so that e[0] is this case's looped Play.
    m_Device->Clear();
    ASSERT_TRUE(
        PlaySoundA("Dravo\\Data\\SOUND\\select.wav", nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME));
    // Far beyond the 100 ms length, so only the loop flag can keep the sound playing.
    m_Now += 10000;
    EXPECT_FALSE(PlaySoundA("Dravo\\Data\\SOUND\\go.wav", nullptr, SND_ASYNC | SND_NOSTOP))
        << "a loop keeps playing";
    EXPECT_TRUE(PlaySoundA(c.stopName, nullptr, c.stopFlags));
    auto e = m_Device->Events();
    // The first two cases log Play and Stop; the replacing sound adds a second Play.
    ASSERT_GE(e.size(), 2u);
    EXPECT_TRUE(e[0].loop);
    EXPECT_EQ(e[1].kind, K::Stop);
    EXPECT_EQ(e[1].channel, e[0].channel);
    // Ends the sound the third case leaves running before the next round.
    PlaySoundA(nullptr, nullptr, 0);
  }
}

TEST_F(PlaySoundTest, ChineseNamesMissingAndBrokenFiles) {
  EXPECT_TRUE(PlaySoundA(GBK_TEXT("Dravo\\Data\\SOUND\\将军.wav").c_str(), nullptr, SND_ASYNC));
  m_Now += 1000;
  EXPECT_TRUE(PlaySoundW(u"Dravo\\Data\\SOUND\\将军.wav", nullptr, SND_ASYNC));
  m_Now += 1000;
  // The recording device does not block in WaitUntilDone, so a synchronous call comes back at once
  // although the clock stands still.
  EXPECT_TRUE(PlaySoundA("Dravo\\Data\\SOUND\\go.wav", nullptr, SND_SYNC)) << "sync returns";
  m_Now += 1000;
  const size_t played = m_Device->Events().size();
  // Each step of 1000 ms outlasts the sound before it, so the log has three Plays and no Stop.
  EXPECT_EQ(played, 3u);
  EXPECT_FALSE(PlaySoundA("Dravo\\Data\\SOUND\\none.wav", nullptr, SND_ASYNC));
  EXPECT_FALSE(PlaySoundA("Dravo\\Data\\SOUND\\broken.wav", nullptr, SND_ASYNC));
  EXPECT_FALSE(PlaySoundA("Dravo\\Data\\SOUND", nullptr, SND_ASYNC)) << "a directory";
  EXPECT_FALSE(PlaySoundA("SystemAsterisk", nullptr, SND_ALIAS));
  // None of the refused calls may reach the device. The last sound is already over, so stopping it
  // adds no event either.
  EXPECT_EQ(m_Device->Events().size(), played);
}

}  // namespace
}  // namespace platform::audio

// The table in the host folder of the generated tolvic skin: the resource module's icon, and
// the sounds the client asks for played from Dravo/Sound through the platform's audio.
#include <gtest/gtest.h>

#include "hosts/tolvic/simulator/table_test_fixture.h"
#include "platform/audio/current_device.h"
#include "platform/gfx/resource_pictures.h"

namespace tolvic::sim::testing {
namespace {

class SkinTableTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    platform::files::SetBaseDirectory(DefaultSkinFolder());
    options_.resourceModule = kSkinResourceModule;
    platform::audio::SetCurrentDevice(nullptr);
  }
};

TEST_F(SkinTableTest, TheTableIconComesFromTheSkinsResourceModule) {
  OpenTable();
  const platform::gfx::IconPicture* icon = platform::gfx::IconPictureOf(table_->Host().Icon());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixels.Width(), 32);
}

TEST_F(SkinTableTest, SoundsPlayFromTheHostsSoundFolderAndNamesStayInIt) {
  OpenTable();
  struct Case {
    const char* name;
    HRESULT result;
  } cases[] = {
      {"move.wav", S_OK},
      {"Choose.wav", S_OK},
      {"10.wav", S_OK},
      {"missing.wav", E_FAIL},
      {"..\\Sound\\move.wav", E_INVALIDARG},
      {"C:move.wav", E_INVALIDARG},
      {"", E_INVALIDARG},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table_->Host().PlaySound(c.name, 0), c.result) << c.name;
  }
  auto recorder = platform::audio::CurrentRecorder();
  ASSERT_NE(recorder, nullptr);
  size_t plays = 0;
  for (const auto& e : recorder->Events()) {
    plays += e.kind == platform::audio::SoundEvent::Kind::Play ? 1 : 0;
  }
  EXPECT_EQ(plays, 3u);
}

}  // namespace
}  // namespace tolvic::sim::testing

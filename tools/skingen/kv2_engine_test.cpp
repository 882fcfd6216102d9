// The generated dravo-kv2 skin in the engine itself: the pack attached with the client's
// password, the resource manager precaching the whole skin, and a table drawn from it.
#include <gtest/gtest.h>

#include <string>

#include "engines/hge/engine_test_fixture.h"
#include "engines/hge/hge_resource_manager.h"
#include "engines/hge/pack_settings.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"

namespace {

class Kv2InEngine : public hge::testing::EngineTest {
 public:
  int ScreenWidth() const override { return 1024; }
  int ScreenHeight() const override { return 654; }
  void BeforeInitiate() override {
    Engine()->Files().AppDir().SetRoot(std::string(DRAVO_SKIN_ROOT) + "/kv2");
  }
};

TEST_F(Kv2InEngine, SkinPrecachesAndDrawsTheTable) {
  ASSERT_TRUE(hge->Resource_AttachPack("Skin\\Dravo\\Dravo.dat", hge::PackPassword().c_str()));
  hgeResourceManager rm("Skin\\Dravo\\Dravo.dat");
  ASSERT_STREQ(rm.ScriptError(), "");
  EXPECT_TRUE(rm.Precache(1));
  hge->System_SetState(HGE_INIFILE, "Skin\\Dravo\\Dravo.ini");
  float gx = hge->Ini_GetFloat("GENERAL", "Board_Grids_Offset_X", 0);
  float gy = hge->Ini_GetFloat("GENERAL", "Board_Grids_Offset_Y", 0);
  float cell = hge->Ini_GetFloat("GENERAL", "Board_Grid_Width", 0);

  hgeSprite* board = rm.GetSprite("sprChessBoard_Background");
  hgeSprite* chariot = rm.GetSprite("sprChess_Black_Chariot");
  hgeSprite* general = rm.GetSprite("sprChess_Red_General");
  hgeSprite* start = rm.GetSprite("btnStart");
  ASSERT_TRUE(board && chariot && general && start);
  // Sounds the scene plays come through the same manager, by file name.
  EXPECT_NE(rm.GetEffect(platform::text::Utf8ToGbk("sound\\Dravo\\子落地.ogg").c_str()), 0u);
  EXPECT_NE(rm.GetTexture("share\\face\\3.bmp"), 0u);

  Draw([&] {
    board->Render(0, 0);
    chariot->Render(gx, gy);                        // row 0, column 0
    general->Render(gx + 4 * cell, gy + 9 * cell);  // row 9, column 4
    start->Render(268, 305);
  });
  platform::gfx::Surface frame = hge::testing::Frame();
  ASSERT_EQ(frame.Width(), 1024);
  // Texel for pixel: the piece's centre texel lands on the board point.
  float tx, ty, tw, th;
  chariot->GetTextureRect(&tx, &ty, &tw, &th);
  DWORD* texels = hge->Texture_Lock(chariot->GetTexture(), true);
  ASSERT_NE(texels, nullptr);
  int pitch = hge->Texture_GetWidth(chariot->GetTexture());
  int cx = static_cast<int>(tx + tw / 2), cy = static_cast<int>(ty + th / 2);
  for (int d : {-12, 0, 12}) {
    EXPECT_EQ(frame.At(static_cast<int>(gx) + d, static_cast<int>(gy)),
              texels[cy * pitch + cx + d] | 0xFF000000u)
        << d;
  }
  hge->Texture_Unlock(chariot->GetTexture());
  // The red general differs from the board behind it; the board's far corner is the board.
  EXPECT_NE(frame.At(static_cast<int>(gx + 4 * cell), static_cast<int>(gy + 9 * cell)),
            frame.At(static_cast<int>(gx + 4 * cell) + 30, static_cast<int>(gy + 9 * cell) + 30));
  std::string error;
  auto out = std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "skingen" / "engine-table.png";
  std::filesystem::create_directories(out.parent_path());
  EXPECT_TRUE(platform::gfx::SavePngFile(out.string(), frame, error)) << error;
}

}  // namespace

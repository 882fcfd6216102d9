/*
 * Runs the resource manager on a real engine with a small skin. The fixture packs a script, an
 * image and a sound into an encrypted zip and puts one bitmap on disk beside it. One test follows
 * script resources from lookup to drawn pixels and on to their release; the other covers names
 * that no script declares and how failed lookups are kept.
 */
#include "engines/hge/hge_resource_manager.h"

#include <gtest/gtest.h>

#include "engines/hge/engine_test_fixture.h"
#include "platform/audio/wav.h"
#include "platform/gfx/image_codec.h"

namespace hge::testing {
namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class ResourceManagerTest : public EngineTest {
 public:
  void BeforeInitiate() override {
    platform::gfx::Surface pieces(8, 4, 0xFFFF0000);  // left half red, right half green
    pieces.FillRect({4, 0, 8, 4}, 0xFF00FF00);
    platform::audio::Sample click;
    click.pcm.assign(200, 100);
    // The script names its files with backslashes while the pack entries below use forward
    // slashes, so loading depends on the two being matched.
    const std::string script =
        "Texture txPieces { filename=Skin\\Dravo\\pieces.png; resgroup=1 }\n"
        "Sprite sprRed { texture=txPieces; rect=0,0,4,4; hotspot=2,2; color=80FFFFFF; resgroup=1 "
        "}\n"
        "Sprite sprSolid { rect=0,0,3,3; color=FF0000FF }\n"
        "Sprite sprLost { texture=Skin\\Dravo\\gone.png; rect=0,0,3,3 }\n"
        "Animation animFlip { texture=txPieces; rect=0,0,4,4; frames=2; fps=10; "
        "mode=FORWARD,NOLOOP }\n"
        "Sound sndMove { filename=Skin\\Dravo\\move.wav }\n";
    MakePack(m_Dir / "Dravo.pak", "secret",
             {{"Skin/Dravo/Dravo.dat", script},
              {"Skin/Dravo/pieces.png", Bytes(platform::gfx::EncodePng(pieces))},
              {"Skin/Dravo/move.wav", Bytes(platform::audio::EncodeWav(click))}});
    WriteFile(m_Dir / "share" / "face" / "3.bmp",
              Bytes(platform::gfx::EncodeBmp24(platform::gfx::Surface(2, 2, 0xFF123456))));
  }
};

TEST_F(ResourceManagerTest, ScriptResourcesAreSharedAndDrawnUnderTheirNames) {
  // Has to come before the manager is made, because the script itself lies in the pack.
  ASSERT_TRUE(hge->Resource_AttachPack("Dravo.pak", "secret"));
  auto rm = std::make_unique<hgeResourceManager>("Skin\\Dravo\\Dravo.dat");
  EXPECT_STREQ(rm->ScriptError(), "");
  EXPECT_TRUE(rm->Precache(1));
  size_t texturesAfterPrecache = Engine()->Textures().Count();
  // Group 1 holds txPieces and sprRed. The sprite uses the same texture, so one load serves both.
  EXPECT_EQ(texturesAfterPrecache, 1u);

  hgeSprite* red = rm->GetSprite("sprRed");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(rm->GetSprite("sprRed"), red) << "one shared instance";
  EXPECT_EQ(red->GetTexture(), rm->GetTexture("txPieces"));
  EXPECT_EQ(rm->GetSprite("nope"), nullptr);
  EXPECT_EQ(rm->GetSprite("txPieces"), nullptr) << "kinds have their own names";
  hgeSprite* lost = rm->GetSprite("sprLost");
  ASSERT_NE(lost, nullptr) << "a sprite whose texture is missing is still a quad";
  // sprLost names a file that does not exist; it gets the handle 0, and hgeSprite accepts that as
  // no texture.
  EXPECT_EQ(lost->GetTexture(), 0u);

  Draw([&] {
    red->Render(10, 10);
    rm->GetSprite("sprSolid")->Render(20, 0);
  });
  ASSERT_EQ(DrawLog().size(), 2u);
  EXPECT_EQ(DrawLog()[0].label, "sprRed");
  EXPECT_EQ(DrawLog()[0].textureName, "Skin\\Dravo\\pieces.png");
  // Drawn at 10 with a hot spot of 2, the left edge is 10 - 2 = 8. The 4 by 4 quad covers 8 up to
  // 12, so the pixel at 9,9 lies inside it.
  EXPECT_EQ(DrawLog()[0].v[0].x, 8);
  EXPECT_EQ(DrawLog()[0].v[0].col, 0x80FFFFFFu);
  EXPECT_EQ(DrawLog()[0].srcW, 4);
  EXPECT_EQ(DrawLog()[1].label, "sprSolid");
  EXPECT_EQ(Frame().At(9, 9), 0xFF800000u) << "half-alpha red over black";
  EXPECT_EQ(Frame().At(21, 1), 0xFF0000FFu);

  // Changes to a shared sprite stay.
  red->SetColor(0xFFFFFFFF);
  EXPECT_EQ(rm->GetSprite("sprRed")->GetColor(), 0xFFFFFFFFu);

  hgeAnimation* anim = rm->GetAnimation("animFlip");
  ASSERT_NE(anim, nullptr);
  anim->Play();
  // At 10 frames per second one frame lasts 0.1 s, so this moves to the second frame, 4 pixels to
  // the right in the texture.
  anim->Update(0.1f);
  ClearDrawLog();
  Draw([&] { anim->Render(30, 30); });
  EXPECT_EQ(Frame().At(31, 31), 0xFF00FF00u) << "second frame: the green half";
  anim->Update(0.1f);
  // The second step runs past the last of two frames, and NOLOOP stops the animation there.
  EXPECT_FALSE(anim->bPlaying);

  EXPECT_NE(rm->GetEffect("sndMove"), 0u);

  // Also deletes the sprites and the animation, so red, lost and anim must not be used after this.
  rm.reset();
  EXPECT_EQ(Engine()->Textures().Count(), 0u) << "the manager frees what it made";
}

TEST_F(ResourceManagerTest, NamesOutsideTheScriptAreFilesAndFailuresAreRemembered) {
  hgeResourceManager rm;  // no script
  HTEXTURE face = rm.GetTexture("share\\face\\3.bmp");
  ASSERT_NE(face, 0u);
  // The same handle for the same name shows that the file was kept and not loaded again.
  EXPECT_EQ(rm.GetTexture("share\\face\\3.bmp"), face);
  EXPECT_EQ(hge->Texture_GetWidth(face), 2);
  EXPECT_EQ(rm.GetTexture("share\\face\\9.bmp"), 0u);
  EXPECT_EQ(rm.GetEffect("sound\\Dravo\\Music2.ogg"), 0u);
  // The file appears later: the failure stands until a purge.
  WriteFile(m_Dir / "share" / "face" / "9.bmp",
            Bytes(platform::gfx::EncodeBmp24(platform::gfx::Surface(2, 2, 0xFF123456))));
  // The file exists by now, so 0 can only be the remembered failure. Purge clears it, and the next
  // lookup loads the file.
  EXPECT_EQ(rm.GetTexture("share\\face\\9.bmp"), 0u);
  rm.Purge();
  EXPECT_NE(rm.GetTexture("share\\face\\9.bmp"), 0u);
  // This file loads as a texture, yet a sprite lookup does not turn file names into sprites.
  EXPECT_EQ(rm.GetSprite("share\\face\\3.bmp"), nullptr);
}

}  // namespace
}  // namespace hge::testing

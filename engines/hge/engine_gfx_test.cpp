/*
 * Checks drawing and textures by reading back pixels of the presented frame and entries of the
 * draw log. Most tests draw inside Draw, which presents one scene, and then look at Frame(). Since
 * scenes keep the earlier picture, the tests place things at separate spots or paint over what was
 * there. Expected colours are 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include "engines/hge/engine_test_fixture.h"
#include "engines/hge/hge_sprite.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"

namespace hge::testing {
namespace {

using platform::gfx::Surface;

using GfxTest = EngineTest;

// A 32-bit top-left-origin TGA of the surface.
std::string TgaBytes(const Surface& s) {
  // The header is 18 bytes, with the sizes stored low byte first. Type 2 is uncompressed true
  // colour, and 0x28 stands for 8 alpha bits plus a top-left origin.
  std::string out(18, '\0');
  out[2] = 2;
  out[12] = static_cast<char>(s.Width()), out[13] = static_cast<char>(s.Width() >> 8);
  out[14] = static_cast<char>(s.Height()), out[15] = static_cast<char>(s.Height() >> 8);
  out[16] = 32;
  out[17] = 0x28;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      uint32_t c = s.At(x, y);
      // Low byte first turns 0xAARRGGBB into blue, green, red, alpha, the order TGA stores.
      out += static_cast<char>(c), out += static_cast<char>(c >> 8);
      out += static_cast<char>(c >> 16), out += static_cast<char>(c >> 24);
    }
  }
  return out;
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST_F(GfxTest, ScenesNeverClearAndPresentIntoTheWindow) {
  Surface before = Frame();
  EXPECT_TRUE(before.Empty()) << "nothing presented yet";
  Draw([] {});
  EXPECT_EQ(Frame().At(5, 5), 0xFF000000u) << "the frame starts opaque black";
  hgeSprite dot(0, 0, 0, 2, 2);
  dot.SetColor(0xFFFF0000);
  Draw([&] { dot.Render(5, 5); });
  Draw([&] {});  // draws nothing: the earlier picture stays
  EXPECT_EQ(Frame().At(5, 5), 0xFFFF0000u);
  // The 2 x 2 dot at (5, 5) covers columns 5 and 6, so column 7 is the first one left black.
  EXPECT_EQ(Frame().At(7, 5), 0xFF000000u);
  EXPECT_EQ(PresentedFrames(), 3);
  auto window = platform::gfx::WindowSurface(m_Hwnd);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->At(6, 6), 0xFFFF0000u);
  // Outside a scene nothing is drawn or logged, and a scene cannot be opened twice.
  ClearDrawLog();
  dot.Render(20, 20);
  EXPECT_TRUE(DrawLog().empty());
  ASSERT_TRUE(hge->Gfx_BeginScene());
  EXPECT_FALSE(hge->Gfx_BeginScene());
  // Closing this scene presents the back buffer again. The next check would therefore see the dot
  // if the call outside a scene had reached it.
  hge->Gfx_EndScene();
  EXPECT_EQ(Frame().At(20, 20), 0xFF000000u);
}

TEST_F(GfxTest, ClippingAndLines) {
  Draw([&] {
    hge->Gfx_SetClipping(10, 10, 5, 5);
    hge->Gfx_RenderLine(0, 12, 40, 12, 0xFFFFFFFF);
    hge->Gfx_SetClipping();
    hge->Gfx_RenderLine(0, 20, 40, 20, 0x80FFFFFF);
    hge->Gfx_SetClipping(-5, -5, 8, 8);  // clamped to the screen
    hge->Gfx_RenderLine(0, 1, 40, 1, 0xFF00FF00);
  });
  Surface f = Frame();
  EXPECT_EQ(f.At(9, 12), 0xFF000000u);
  EXPECT_EQ(f.At(10, 12), 0xFFFFFFFFu);
  EXPECT_EQ(f.At(14, 12), 0xFFFFFFFFu);
  EXPECT_EQ(f.At(15, 12), 0xFF000000u);
  // White at alpha 0x80 over black gives 255 * 128 / 255 = 128, or 0x80, in each channel.
  EXPECT_EQ(f.At(30, 20), 0xFF808080u) << "half alpha over black";
  EXPECT_EQ(f.At(2, 1), 0xFF00FF00u);
  EXPECT_EQ(f.At(3, 1), 0xFF000000u);
  ASSERT_EQ(DrawLog().size(), 3u);
  EXPECT_EQ(DrawLog()[0].kind, DrawRecord::Kind::Line);
  // The rectangle holds left, top, right and bottom, the last two exclusive: 10 + 5 = 15. That is
  // why column 14 is lit above and column 15 is not.
  EXPECT_EQ(DrawLog()[0].clip, (platform::gfx::PixelRect{10, 10, 15, 15}));
  EXPECT_EQ(DrawLog()[1].clip, (platform::gfx::PixelRect{0, 0, kWidth, kHeight}));
  // From -5 with size 8 the clip ends at 3, and its start is clamped to 0. Column 2 is drawn and
  // column 3 is not.
  EXPECT_EQ(DrawLog()[2].clip, (platform::gfx::PixelRect{0, 0, 3, 3}));
  EXPECT_EQ(DrawLog()[1].v[0].col, 0x80FFFFFFu);
}

TEST_F(GfxTest, LockedTexturesUseTheRealPitch) {
  // The same steps run for both size rules. A 5 x 3 texture is really 8 x 4 under the second, so
  // any use of the asked width as pitch shows up there.
  for (bool powerOfTwo : {false, true}) {
    SCOPED_TRACE(powerOfTwo ? "power-of-two sizes" : "exact sizes");
    SetPowerOfTwoTextures(powerOfTwo);
    HTEXTURE tex = hge->Texture_Create(5, 3);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 5);
    EXPECT_EQ(hge->Texture_GetWidth(tex), powerOfTwo ? 8 : 5);
    EXPECT_EQ(hge->Texture_GetHeight(tex), powerOfTwo ? 4 : 3);
    int pitch = hge->Texture_GetWidth(tex);
    DWORD* px = hge->Texture_Lock(tex, false);
    ASSERT_NE(px, nullptr);
    // Goes over the real size, so the padding must start out as zero too.
    for (int i = 0; i < pitch * hge->Texture_GetHeight(tex); ++i) EXPECT_EQ(px[i], 0u);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x)
        px[y * pitch + x] = 0xFF000000u | static_cast<DWORD>(y * 5 + x + 1);
    }
    // A region lock points at its first pixel and keeps the pitch.
    DWORD* region = hge->Texture_Lock(tex, true, 2, 1, 2, 2);
    ASSERT_NE(region, nullptr);
    // The region starts at (2, 1), written as 1 * 5 + 2 + 1 = 8. One pitch and one pixel further
    // is (3, 2), written as 2 * 5 + 3 + 1 = 14, or 0x0E.
    EXPECT_EQ(region[0], 0xFF000008u);
    EXPECT_EQ(region[pitch + 1], 0xFF00000Eu);
    // Left 4 plus width 5 is 9, past both the exact width of 5 and the padded 8.
    EXPECT_EQ(hge->Texture_Lock(tex, true, 4, 0, 5, 1), nullptr) << "beyond the texture";
    hge->Texture_Unlock(tex);
    hgeSprite spr(tex, 0, 0, 5, 3);
    Draw([&] { spr.Render(0, 0); });
    EXPECT_EQ(Frame().At(4, 2), 0xFF00000Fu);
    EXPECT_EQ(Frame().At(0, 1), 0xFF000006u);
    hge->Texture_Free(tex);
    EXPECT_EQ(hge->Texture_Lock(tex), nullptr);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 0);
    hge->Texture_Free(tex);  // twice: harmless
  }
  SetPowerOfTwoTextures(false);
  EXPECT_EQ(hge->Texture_Create(0, 4), 0u);
  // 2^20 squared is 2^40 pixels, more than a 32-bit count can hold, so creation must refuse it.
  EXPECT_EQ(hge->Texture_Create(1 << 20, 1 << 20), 0u);
}

TEST_F(GfxTest, OpacityIsLearntAgainWhenALockEnds) {
  // An opaque texture is copied without blending; once a lock has made a texel half clear
  // it must blend again, and opaque again after another lock fills it in.
  HTEXTURE tex = hge->Texture_Create(4, 2);
  ASSERT_NE(tex, 0u);
  auto fill = [&](DWORD corner) {
    DWORD* px = hge->Texture_Lock(tex, false);
    // A failed ASSERT only leaves this lambda, not the test, and requires that the lambda return
    // void.
    ASSERT_NE(px, nullptr);
    // 4 x 2 is already a power-of-two size, so the pitch is 4 and a flat loop reaches all eight
    // pixels.
    for (int i = 0; i < 8; ++i) px[i] = 0xFF00FF00u;
    px[0] = corner;
    hge->Texture_Unlock(tex);
  };
  hgeSprite spr(tex, 0, 0, 4, 2);
  hgeSprite back(0, 0, 0, 4, 2);
  back.SetColor(0xFFFF0000);
  auto drawn = [&] {
    Draw([&] {
      // The red layer underneath shows whether the texel above it was blended or copied.
      back.Render(10, 10);
      spr.Render(10, 10);
    });
    return std::pair{Frame().At(10, 10), Frame().At(11, 10)};
  };
  fill(0xFF0000FFu);
  EXPECT_EQ(drawn(), std::pair(0xFF0000FFu, 0xFF00FF00u));
  fill(0x800000FFu);
  // Alpha 0x80 gives blue 255 * 128 / 255 = 0x80 and leaves red 255 * 127 / 255 = 0x7F. A plain
  // copy would show no red at all.
  EXPECT_EQ(drawn(), std::pair(0xFF7F0080u, 0xFF00FF00u)) << "half blue over red";
  fill(0xFFFFFFFFu);
  EXPECT_EQ(drawn(), std::pair(0xFFFFFFFFu, 0xFF00FF00u));
  hge->Texture_Free(tex);
}

TEST_F(GfxTest, PowerOfTwoSizesCatchCodeThatIgnoresThePitch) {
  SetPowerOfTwoTextures(true);
  HTEXTURE tex = hge->Texture_Create(3, 2);
  DWORD* px = hge->Texture_Lock(tex, false);
  for (int i = 0; i < 6; ++i) px[i] = 0xFFFFFFFF;  // rows packed at the asked width: wrong
  hge->Texture_Unlock(tex);
  hgeSprite spr(tex, 0, 0, 3, 2);
  Draw([&] { spr.Render(0, 0); });
  // Real width 4: the sixth pixel landed at (1, 1), so (2, 1) stayed empty.
  EXPECT_EQ(Frame().At(2, 1), 0xFF000000u);
}

TEST_F(GfxTest, TexturesLoadFromEveryPictureFormatOnDiskAndInPacks) {
  Surface picture(3, 2, 0xFF102030);
  picture.Set(2, 1, 0xFFF0E0D0);
  WriteFile(m_Dir / "skin" / "a.png", Bytes(platform::gfx::EncodePng(picture)));
  WriteFile(m_Dir / "skin" / "b.bmp", Bytes(platform::gfx::EncodeBmp24(picture)));
  WriteFile(m_Dir / "skin" / "c.tga", TgaBytes(picture));
  Surface flat(8, 8, 0xFF808080);
  // One flat colour gives the lossy coder no edges to smear, so a small tolerance is enough for
  // the check below.
  WriteFile(m_Dir / "skin" / "d.jpg", Bytes(platform::gfx::EncodeJpeg(flat, 95)));
  // The signature is a valid PNG one, so the content looks like a PNG and has to fail in decoding.
  WriteFile(m_Dir / "skin" / "bad.png", "\x89PNG\r\n\x1a\n broken");
  MakePack(m_Dir / "pack.zip", "", {{"in/pack.png", Bytes(platform::gfx::EncodePng(picture))}});
  ASSERT_TRUE(hge->Resource_AttachPack("pack.zip"));
  struct Case {
    const char* name;
    int width;
    DWORD corner;  // pixel (width-1, 1)
  };
  // Names differ from the files in letter case and slash direction. Width 0 marks a load that must
  // fail, and corner 0 marks the JPEG, which is compared loosely.
  const Case cases[] = {{"Skin\\A.PNG", 3, 0xFFF0E0D0}, {"skin\\b.bmp", 3, 0xFFF0E0D0},
                        {"skin/c.tga", 3, 0xFFF0E0D0},  {"IN\\pack.png", 3, 0xFFF0E0D0},
                        {"skin\\d.jpg", 8, 0},          {"skin\\bad.png", 0, 0},
                        {"skin\\none.png", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HTEXTURE tex = hge->Texture_Load(c.name);
    if (c.width == 0) {
      EXPECT_EQ(tex, 0u);
      continue;
    }
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), c.width);
    DWORD* px = hge->Texture_Lock(tex);
    // One real row down and width - 1 across: for the 3 x 2 picture that is (2, 1), the only pixel
    // with a different colour.
    DWORD got = px[hge->Texture_GetWidth(tex) + c.width - 1];
    if (c.corner != 0) {
      EXPECT_EQ(got, c.corner);
      EXPECT_EQ(px[0], 0xFF102030u);
    } else {
      EXPECT_EQ(got >> 24, 0xFFu);  // JPEG: opaque, lossy grey
      EXPECT_NEAR(static_cast<int>(got & 0xFF), 0x80, 3);
    }
    hge->Texture_Free(tex);
  }
}

}  // namespace
}  // namespace hge::testing

/*
 * Draws small sprites through the engine and compares the presented frame and the draw log with
 * expected values. MakeTexture gives texels colours made from their column and row, so one pixel
 * shows which texel landed on it. The tests that draw do so inside Draw and afterwards read
 * Frame() for pixels or DrawLog() for what was submitted. Where a record count is checked after
 * several draws, the log is cleared just before the draw concerned. The rectangle test needs no
 * engine.
 */
#include "engines/hge/hge_sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engines/hge/engine_test_fixture.h"

namespace hge::testing {
namespace {

using SpriteTest = EngineTest;

// Texel (i, j) of the test texture: distinct opaque colours.
DWORD Texel(int i, int j) {
  // Red encodes the column and green the row: texel (2, 1) has red 2 * 40 + 10 = 90 and green 50,
  // so 0xFF5A3200. Up to index 6 a value fits its byte (6 * 40 + 10 = 250).
  return 0xFF000000u | static_cast<DWORD>((i * 40 + 10) << 16) |
         static_cast<DWORD>((j * 40 + 10) << 8);
}

HTEXTURE MakeTexture(HGE* hge, int w, int h) {
  HTEXTURE tex = hge->Texture_Create(w, h);
  DWORD* px = hge->Texture_Lock(tex, false);
  // Rows are stepped by the real texture width, which can exceed w: with power-of-two sizes a
  // 3-wide texture has rows of 4, and stepping by w would skew the picture.
  int pitch = hge->Texture_GetWidth(tex);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) px[j * pitch + i] = Texel(i, j);
  }
  hge->Texture_Unlock(tex);
  // The log copies this name into its records, which is how a test recognises the texture.
  SetTextureName(tex, "test.png");
  return tex;
}

// Where texel (i, j) of a 4x4 texture lands for each way of drawing; every texel is checked.
TEST_F(SpriteTest, TexelsLandWhereTheDrawingPutsThem) {
  HTEXTURE tex = MakeTexture(hge, 4, 4);
  struct Case {
    const char* what;
    std::function<void(hgeSprite&)> draw;
    // A scaled texel covers several pixels; this names a single one inside its area.
    std::function<std::pair<int, int>(int, int)> where;  // pixel of texel (i, j), one pixel
  };
  const Case cases[] = {
      {"Render at the hot spot",
       [](hgeSprite& s) {
         // Hot spot (1, 1) placed at (10, 10) puts the sprite's top-left corner at (9, 9).
         s.SetHotSpot(1, 1);
         s.Render(10, 10);
       },
       [](int i, int j) {
         return std::pair{9 + i, 9 + j};
       }},
      {"RenderEx by pi about the hot spot",
       [](hgeSprite& s) {
         s.SetHotSpot(2, 2);
         s.RenderEx(20, 20, static_cast<float>(M_PI));
       },
       [](int i, int j) {
         // Texel 0 spans -2 to -1 from the hot spot; half a turn moves it to 1 to 2, which is
         // pixel 21. Texel 3 ends up at pixel 18.
         return std::pair{21 - i, 21 - j};
       }},
      {"RenderEx by pi/2 (clockwise)",
       [](hgeSprite& s) { s.RenderEx(20, 10, static_cast<float>(M_PI / 2)); },
       [](int i, int j) {
         // A clockwise quarter turn sends columns downwards and rows to the left: row 0 fills
         // pixel column 19, just left of x = 20, and row 3 fills column 16.
         return std::pair{19 - j, 10 + i};
       }},
      {"RenderEx scale 2 (vscale 0 = hscale)",
       [](hgeSprite& s) {
         s.SetHotSpot(2, 2);
         s.RenderEx(20, 20, 0, 2);
       },
       [](int i, int j) {
         // Doubling about hot spot (2, 2) puts the left edge at 20 - 2 * 2 = 16. Each texel covers
         // two pixels each way, and the + 1 picks the second.
         return std::pair{16 + 2 * i + 1, 16 + 2 * j + 1};
       }},
      {"RenderEx scale 1 x 2", [](hgeSprite& s) { s.RenderEx(0, 0, 0, 1, 2); },
       [](int i, int j) {
         return std::pair{i, 2 * j + 1};
       }},
      {"RenderStretch to 8 x 4", [](hgeSprite& s) { s.RenderStretch(30, 30, 38, 34); },
       [](int i, int j) {
         // Eight pixels for four texels give two columns per texel, while rows stay one to one;
         // the first column is the one checked.
         return std::pair{30 + 2 * i, 30 + j};
       }},
      {"Flip horizontally",
       [](hgeSprite& s) {
         s.SetFlip(true, false);
         s.Render(0, 0);
       },
       [](int i, int j) {
         // The hot spot is not mirrored here, so the picture stays on pixels 0 to 3 and just its
         // columns swap.
         return std::pair{3 - i, j};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sprite per case keeps one case's hot spot or flip from reaching the next.
    hgeSprite spr(tex, 0, 0, 4, 4);
    ClearDrawLog();
    Draw([&] {
      hge->Gfx_Clear(0xFF000000);
      c.draw(spr);
    });
    platform::gfx::Surface f = Frame();
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        auto [x, y] = c.where(i, j);
        EXPECT_EQ(f.At(x, y), Texel(i, j)) << "texel " << i << "," << j;
      }
    }
    // ASSERT, not EXPECT, because the next line indexes the log and must not run on an empty one.
    ASSERT_EQ(DrawLog().size(), 1u);
    EXPECT_EQ(DrawLog()[0].textureName, "test.png");
  }
}

TEST_F(SpriteTest, TextureRectanglesAndNewTextures) {
  HTEXTURE small = MakeTexture(hge, 4, 4);
  HTEXTURE large = MakeTexture(hge, 8, 8);
  // Columns 2 to 3 and rows 1 to 3 of the texture, so the sprite's last pixel (1, 2) must show
  // texel (3, 3).
  hgeSprite spr(small, 2, 1, 2, 3);
  EXPECT_EQ(spr.GetWidth(), 2);
  EXPECT_EQ(spr.GetHeight(), 3);
  Draw([&] { spr.Render(0, 0); });
  EXPECT_EQ(Frame().At(0, 0), Texel(2, 1));
  EXPECT_EQ(Frame().At(1, 2), Texel(3, 3));
  // Another texture: the rectangle stays in pixels, the coordinates follow the new size.
  spr.SetTexture(large);
  ClearDrawLog();
  Draw([&] { spr.Render(10, 0); });
  ASSERT_EQ(DrawLog().size(), 1u);
  // Coordinates left over from the 4-wide texture would be 2 / 4 = 0.5, which on 8 texels reads as
  // column 4; 2 shows they were worked out again.
  EXPECT_EQ(DrawLog()[0].srcX, 2);
  EXPECT_EQ(DrawLog()[0].srcY, 1);
  EXPECT_EQ(DrawLog()[0].srcW, 2);
  EXPECT_EQ(DrawLog()[0].srcH, 3);
  float x, y, w, h;
  spr.GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(std::tie(x, y, w, h), std::make_tuple(2.0f, 1.0f, 2.0f, 3.0f));
  // The size follows a new rectangle.
  spr.SetTextureRect(4, 4, 3, 2);
  EXPECT_EQ(spr.GetWidth(), 3);
  Draw([&] { spr.Render(20, 0); });
  // Pixel 22 is two columns into the rectangle that starts at texel 4, so it shows column 6. Pixel
  // 23 lies just past the new width of 3 and stays black.
  EXPECT_EQ(Frame().At(22, 1), Texel(6, 5));
  EXPECT_EQ(Frame().At(23, 0), 0xFF000000u);
  // Power-of-two real sizes change nothing on screen.
  SetPowerOfTwoTextures(true);
  // Made after the option is switched on, since it affects new textures only. The real size
  // becomes 4 x 4, and the black pixel at x = 43 shows that the padding is not drawn.
  HTEXTURE padded = MakeTexture(hge, 3, 3);
  hgeSprite p(padded, 0, 0, 3, 3);
  Draw([&] { p.Render(40, 0); });
  EXPECT_EQ(Frame().At(42, 2), Texel(2, 2));
  EXPECT_EQ(Frame().At(43, 2), 0xFF000000u);
}

TEST_F(SpriteTest, ColoursAndBlendModes) {
  HTEXTURE half = hge->Texture_Create(1, 1);
  hge->Texture_Lock(half, false)[0] = 0x80FF0000;  // half-transparent red
  HTEXTURE white = hge->Texture_Create(1, 1);
  hge->Texture_Lock(white, false)[0] = 0xFFFFFFFF;
  struct Case {
    const char* what;
    HTEXTURE tex;
    DWORD color;
    int blend;
    DWORD under;
    DWORD expected;
  };
  // Alpha 0x80 over blue leaves red at 0x80 and blue at 255 * 127 / 255 = 0x7F. Adding 0x202020
  // first clamps red at 0xFF and gives green and blue 0x20, halved to 0x10, so blue ends at 0x7F +
  // 0x10 = 0x8F. The additive modes keep the full blue underneath, which saturates at 0xFF.
  const Case cases[] = {
      {"modulate, blend", half, 0xFFFFFFFF, BLEND_COLORMUL | BLEND_ALPHABLEND, 0xFF0000FF,
       0xFF80007F},
      {"add colour, blend", half, 0xFF202020, BLEND_COLORADD | BLEND_ALPHABLEND, 0xFF0000FF,
       0xFF80108F},
      {"modulate, add", half, 0xFFFFFFFF, BLEND_COLORMUL | BLEND_ALPHAADD, 0xFF0000FF, 0xFF8000FF},
      {"add colour, add", half, 0xFF202020, BLEND_COLORADD | BLEND_ALPHAADD, 0xFF0000FF,
       0xFF8010FF},
      {"alpha-only dimming", white, 0x50FFFFFF, BLEND_DEFAULT, 0xFF000000, 0xFF505050},
      {"tint of a white glyph", white, 0xFFFF0000, BLEND_DEFAULT, 0xFF000000, 0xFFFF0000},
      {"untextured quad", 0, 0x80FFFFFF, BLEND_DEFAULT, 0xFF000000, 0xFF808080},
      {"z-write bit ignored", white, 0xFF00FF00, BLEND_DEFAULT_Z, 0xFF000000, 0xFF00FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A solid quad serves as the destination colour. It is drawn first, so it is record 0 and the
    // sprite under test is record 1.
    hgeSprite under(0, 0, 0, 4, 4);
    under.SetColor(c.under);
    hgeSprite spr(c.tex, 0, 0, 1, 1);
    spr.SetColor(c.color);
    spr.SetBlendMode(c.blend);
    ClearDrawLog();
    Draw([&] {
      under.Render(0, 0);
      spr.RenderStretch(0, 0, 4, 4);
    });
    EXPECT_EQ(Frame().At(2, 2), c.expected) << std::hex << Frame().At(2, 2);
    ASSERT_EQ(DrawLog().size(), 2u);
    // The log keeps the blend value as it was set, z-write bit included, even where that bit does
    // not change the pixel.
    EXPECT_EQ(DrawLog()[1].blend, c.blend);
    EXPECT_EQ(DrawLog()[1].v[2].col, c.color);
  }
}

TEST_F(SpriteTest, ColoursPerCorner) {
  hgeSprite spr(0, 0, 0, 2, 2);
  spr.SetColor(0xFF112233);
  spr.SetColor(0xFFAABBCC, 2);
  spr.SetColor(0xFF000000, 7);  // no such corner: ignored
  EXPECT_EQ(spr.GetColor(0), 0xFF112233u);
  EXPECT_EQ(spr.GetColor(2), 0xFFAABBCCu);
  Draw([&] { spr.Render(0, 0); });
  // Nothing is cleared beforehand, so a count of one also relies on the log being empty when the
  // test starts.
  ASSERT_EQ(DrawLog().size(), 1u);
  const DrawRecord& r = DrawLog()[0];
  EXPECT_EQ(r.v[0].col, 0xFF112233u);
  EXPECT_EQ(r.v[1].col, 0xFF112233u);
  EXPECT_EQ(r.v[2].col, 0xFFAABBCCu);
  EXPECT_EQ(r.textureName, "");
}

// Left and top edges belong to the rectangle, right and bottom do not: (10, 20) hits, while x = 30
// and y = 40 miss. Touching rectangles therefore never both claim a point on their shared edge.
TEST(Rect, HalfOpenHitsAndEmptyDefault) {
  hgeRect none;
  EXPECT_FALSE(none.TestPoint(0, 0));
  hgeRect r(10, 20, 30, 40);
  struct Case {
    float x, y;
    bool hit;
  };
  for (const Case& c : {Case{10, 20, true}, Case{29.9f, 39.9f, true}, Case{30, 25, false},
                        Case{15, 40, false}, Case{9.9f, 25, false}}) {
    EXPECT_EQ(r.TestPoint(c.x, c.y), c.hit) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace hge::testing

namespace hge::testing {
namespace {

// Passes when drawing returns and the frame is presented; no pixels are compared. Converting NaN
// or 1e30 to int is undefined in C++, so such values have to be dealt with while still floats. The
// last line is finite but two billion pixels long, so it also covers the time taken before
// clipping.
TEST_F(SpriteTest, WildCoordinatesDrawNothingHarmful) {
  HTEXTURE tex = hge->Texture_Create(4, 4);
  hgeSprite spr(tex, 0, 0, 4, 4);
  const float nan = std::nanf("");
  Draw([&] {
    spr.RenderEx(nan, 5, 0);
    spr.RenderEx(5, 5, nan);
    spr.RenderEx(5, 5, 0, 1e30f);
    spr.RenderEx(-1e30f, 1e30f, 1.0f, 3.0f);
    spr.RenderStretch(1e9f, -1e9f, -1e9f, 1e9f);
    hge->Gfx_RenderLine(nan, 0, 1e30f, -1e30f);
    hge->Gfx_RenderLine(-1e9f, 3, 1e9f, 3);
  });
  EXPECT_EQ(PresentedFrames(), 1);
}

}  // namespace
}  // namespace hge::testing

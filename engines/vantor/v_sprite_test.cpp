// Exact pixels of every draw form, the colour key, masks, clipping, text and Present.
#include "engines/vantor/v_sprite.h"

#include "engines/vantor/v_area.h"
#include "engines/vantor/v_render_engine.h"
#include "engines/vantor/vantor_test_fixture.h"
#include "platform/gfx/window_surface.h"
#include "platform/text/gbk.h"

namespace {

using platform::gfx::Argb;
using platform::gfx::Surface;
using vantor::test::VantorTest;

constexpr Argb kBlack = 0xFF000000u;

// One row: opaque red, half-transparent green, the key (opaque magenta), transparent blue.
Surface SourceRow() {
  Surface s(4, 1);
  s.Set(0, 0, 0xFFFF0000u);
  s.Set(1, 0, 0x8000FF00u);
  s.Set(2, 0, 0xFFFF00FFu);
  // Alpha 0 with a colour tells the forms apart: those that ignore the sprite's alpha show blue,
  // while Draw_alpha leaves the target as it was.
  s.Set(3, 0, 0x000000FFu);
  return s;
}

std::vector<Argb> Row(const Surface& s, int y, int x0, int n) {
  std::vector<Argb> out;
  for (int x = x0; x < x0 + n; ++x) out.push_back(s.At(x, y));
  return out;
}

class SpriteTest : public VantorTest {
 public:
  // The ARGB mode keeps the row's alphas as written, and the name is the one the draw log checks
  // look for.
  VSprite* Source(DWORD flags) {
    VSprite* s = m_Graph.CreateSprite(4, 1, VCOLOR_ARGB, flags);
    s->SetPixels(SourceRow());
    s->SetName("src");
    return s;
  }
  VSprite* Screen() { return m_Graph.GetScreen(); }
};

TEST_F(SpriteTest, EveryDrawFormGivesItsPixels) {
  // Expected values are for a black screen, drawn at (2, 1). Draw_alpha turns green of alpha 128
  // into 0x80, and a constant alpha of 127 turns 255 into 0x7F. With the mask, the alphas are 255,
  // 0, 128 and 255: green vanishes, the key is blended to 0x800080 like any colour, and the
  // transparent blue comes out in full.
  struct Case {
    const char* name;
    DWORD flags;
    std::function<void(VSprite*, VSprite* mask)> draw;
    std::vector<Argb> expected;
  } cases[] = {
      {"Draw", VSPR_COLORKEY, [](VSprite* s, VSprite*) { s->Draw(2, 1); },
       {0xFFFF0000u, 0xFF00FF00u, 0xFFFF00FFu, 0xFF0000FFu}},
      {"Draw_alpha", VSPR_COLORKEY, [](VSprite* s, VSprite*) { s->Draw_alpha(2, 1); },
       {0xFFFF0000u, 0xFF008000u, 0xFFFF00FFu, kBlack}},
      {"Draw_ck", VSPR_COLORKEY, [](VSprite* s, VSprite*) { s->Draw_ck(2, 1); },
       {0xFFFF0000u, 0xFF00FF00u, kBlack, 0xFF0000FFu}},
      {"Draw_ck without the key flag", 0, [](VSprite* s, VSprite*) { s->Draw_ck(2, 1); },
       {0xFFFF0000u, 0xFF00FF00u, 0xFFFF00FFu, 0xFF0000FFu}},
      {"Draw_alpha_ck 255", VSPR_COLORKEY, [](VSprite* s, VSprite*) { s->Draw_alpha_ck(2, 1, 255); },
       {0xFFFF0000u, 0xFF00FF00u, kBlack, 0xFF0000FFu}},
      {"Draw_alpha_ck 127", VSPR_COLORKEY, [](VSprite* s, VSprite*) { s->Draw_alpha_ck(2, 1, 127); },
       {0xFF7F0000u, 0xFF007F00u, kBlack, 0xFF00007Fu}},
      {"Draw_alpha_ck 0", VSPR_COLORKEY, [](VSprite* s, VSprite*) { s->Draw_alpha_ck(2, 1, 0); },
       {kBlack, kBlack, kBlack, kBlack}},
      {"Draw_alpha with a mask", VSPR_COLORKEY,
       [](VSprite* s, VSprite* mask) { s->Draw_alpha(2, 1, mask); },
       {0xFFFF0000u, kBlack, 0xFF800080u, 0xFF0000FFu}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The blended forms depend on what lies beneath, so each case starts from black again.
    Screen()->Fill(kBlack);
    VSprite* src = Source(c.flags);
    VSprite* mask = m_Graph.CreateSprite(4, 1, VCOLOR_ALPHA8, 0);
    const Argb alphas[] = {0xFF000000u, 0x00000000u, 0x80000000u, 0xFF000000u};
    for (int x = 0; x < 4; ++x) mask->Pixels().Set(x, 0, alphas[x]);
    c.draw(src, mask);
    EXPECT_EQ(Row(Screen()->Pixels(), 1, 2, 4), c.expected);
    // The two pixels to the left and the one above must stay black, which catches a draw at the
    // wrong place.
    EXPECT_EQ(Row(Screen()->Pixels(), 1, 0, 2), (std::vector<Argb>{kBlack, kBlack}));
    EXPECT_EQ(Screen()->Pixels().At(2, 0), kBlack);
    m_Graph.ReleaseVSprite(src);
    m_Graph.ReleaseVSprite(mask);
  }
}

TEST_F(SpriteTest, BuildAlphaScalesTheFramesAlpha) {
  VSprite* frame = Source(0);
  VSprite* mask = m_Graph.CreateSprite(4, 1, VCOLOR_ALPHA8, 1);
  mask->_BuildAlpha(frame, 102);
  // 255 x 102 / 255, 128 x 102 / 255 (rounded), 255, 0; colour bytes stay 0.
  EXPECT_EQ(Row(mask->Pixels(), 0, 0, 4),
            (std::vector<Argb>{0x66000000u, 0x33000000u, 0x66000000u, 0u}));
  VSprite* small = m_Graph.CreateSprite(2, 1, VCOLOR_ALPHA8, 1);
  small->_BuildAlpha(frame, 255);  // a frame of another size is refused
  // A refused call leaves the mask as it was made, all zeros, and logs one line.
  EXPECT_EQ(small->Pixels().At(0, 0), 0u);
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(SpriteTest, SourceRectClippingAndTheGraphsClip) {
  VSprite* src = Source(VSPR_COLORKEY);
  Screen()->Fill(kBlack);
  src->Draw(-2, 0);  // only the last two pixels land, at x 0 and 1
  EXPECT_EQ(Row(Screen()->Pixels(), 0, 0, 3), (std::vector<Argb>{0xFFFF00FFu, 0xFF0000FFu, kBlack}));
  src->Draw(kWidth - 1, kHeight - 1);  // only its first pixel, in the corner
  EXPECT_EQ(Screen()->Pixels().At(kWidth - 1, kHeight - 1), 0xFFFF0000u);

  Screen()->Fill(kBlack);
  src->SetSrcRect(1, 0, 99, 5);  // clipped to the picture: pixels 1..3
  EXPECT_EQ(src->GetSrcRect().right, 4);
  src->Draw(0, 2);
  EXPECT_EQ(Row(Screen()->Pixels(), 2, 0, 4),
            (std::vector<Argb>{0xFF00FF00u, 0xFFFF00FFu, 0xFF0000FFu, kBlack}));

  Screen()->Fill(kBlack);
  // Without this the source would still begin at pixel 1 and the expected row would shift by one.
  src->ResetSrcRect();
  // The right edge is exclusive, so only x 1 and 2 may change: the sprite drawn at x 0 shows its
  // pixels 1 and 2, and its red and blue ends are cut off.
  const RECT clip{1, 0, 3, kHeight};
  m_Graph.SetClip(&clip);
  src->Draw(0, 3);
  EXPECT_EQ(Row(Screen()->Pixels(), 3, 0, 4),
            (std::vector<Argb>{kBlack, 0xFF00FF00u, 0xFFFF00FFu, kBlack}));
  m_Graph.SetClip(nullptr);
}

TEST_F(SpriteTest, DrawingGoesToTheRenderTarget) {
  VSprite* src = Source(VSPR_COLORKEY);
  VSprite* canvas = m_Graph.CreateSprite(4, 1, VCOLOR_RGB, 0);
  canvas->SetName("canvas");
  Screen()->Fill(kBlack);
  m_Graph.SetRenderTarget(canvas);
  // Both calls draw src onto the canvas. They agree on pixels 0 and 1, as neither is the key, and
  // each leaves its own line in the draw log.
  src->Draw_ck(0, 0);
  src->Draw(0, 0);  // a sprite never draws on itself; the canvas stays
  EXPECT_EQ(Row(canvas->Pixels(), 0, 0, 2), (std::vector<Argb>{0xFFFF0000u, 0xFF00FF00u}));
  EXPECT_EQ(Screen()->Pixels().At(0, 0), kBlack);
  m_Graph.SetRenderTarget(nullptr);
  const auto log = vantor::testing::DrawLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].op, "Draw_ck");
  EXPECT_EQ(log[0].sprite, "src");
  EXPECT_EQ(log[0].target, "canvas");
}

TEST_F(SpriteTest, BltCkCopiesARectangleLeavingOutTheKey) {
  Surface sheet(4, 2);
  for (int x = 0; x < 4; ++x) {
    // The product wraps at 32 bits and wears the alpha down: x 1 gives 0xFE202020 and x 2 gives
    // 0xFD303030. The rows below expect 0xFF, so the copy must also make its pixels opaque.
    sheet.Set(x, 0, 0xFF101010u * static_cast<Argb>(x + 1));
    sheet.Set(x, 1, x == 2 ? 0xFFFF00FFu : 0xFF0000FFu);
  }
  VSprite* src = m_Graph.CreateSprite(4, 2, VCOLOR_ARGB, VSPR_COLORKEY);
  src->SetPixels(sheet);
  Screen()->Fill(kBlack);
  // Columns 1 and 2 of both rows land at x 10 and 11, y 5 and 6. The key at (2, 1) falls on (11,
  // 6), which must stay black. Reading from x 9 takes in one untouched pixel on each side.
  VRenderEngine::Blt_ck(Screen(), 10, 5, src, 1, 0, 3, 2);
  EXPECT_EQ(Row(Screen()->Pixels(), 5, 9, 4),
            (std::vector<Argb>{kBlack, 0xFF202020u, 0xFF303030u, kBlack}));
  EXPECT_EQ(Row(Screen()->Pixels(), 6, 9, 4),
            (std::vector<Argb>{kBlack, 0xFF0000FFu, kBlack, kBlack}));
  const auto log = vantor::testing::DrawLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].op, "Blt_ck");
  EXPECT_EQ(log[0].src.left, 1);
  EXPECT_EQ(log[0].src.right, 3);
}

TEST_F(SpriteTest, PrintfIgnoresTheTopByteOfItsColour) {
  // The lambda returns a copy of the pixels, not a reference, so `white` keeps its picture when
  // the next call fills the screen again.
  auto draw = [&](DWORD colour) {
    Screen()->Fill(kBlack);
    Screen()->Printf(12, 1, 0, colour, "%s", GBK_TEXT("红方").c_str());
    return Screen()->Pixels();
  };
  const Surface white = draw(0xFFFFFF);
  EXPECT_EQ(draw(0xFFFFFFFF), white);
  // Pixels must be either full white or untouched black: at this size the glyphs may have no
  // half-lit edges.
  int lit = 0, other = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Argb c = white.At(x, y);
      if (c == 0xFFFFFFFFu) {
        ++lit;
      } else if (c != kBlack) {
        ++other;
      }
    }
  }
  EXPECT_GT(lit, 10);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(white.At(0, 0), kBlack);  // left of the pen
  // The colour must not alter the shape, so exactly the pixels lit in white have to be red.
  const Surface red = draw(0x00FF0000);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(red.At(x, y), white.At(x, y) == kBlack ? kBlack : 0xFFFF0000u);
    }
  }
  const auto log = vantor::testing::DrawLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, GBK_TEXT("红方"));
  // The log keeps the colour as the caller passed it, top byte included; Printf drops that byte
  // only for drawing.
  EXPECT_EQ(log[1].colour, 0xFFFFFFFFu);
}

TEST_F(SpriteTest, PresentShowsTheScreenOnlyInsideTheArea) {
  auto surface = platform::gfx::WindowSurface(m_Window);
  ASSERT_TRUE(surface);
  // The window is filled white directly, so any place Present leaves alone can be told from the
  // red screen.
  surface->Fill(0xFFFFFFFFu);
  Screen()->Fill(0xFFFF0000u);
  VArea area;
  area.Add({0, 0, kWidth, kHeight}, 1, 0);
  // The cut takes x 4 to 7 and y 2 to 5, matching the `child` test below; those pixels must stay
  // white.
  area.Sub({4, 2, 8, 6});  // a child window's place
  ASSERT_TRUE(m_Graph.Present(area));
  const Surface shown = vantor::testing::Frame();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool child = x >= 4 && x < 8 && y >= 2 && y < 6;
      EXPECT_EQ(shown.At(x, y), child ? 0xFFFFFFFFu : 0xFFFF0000u) << x << "," << y;
    }
  }
  EXPECT_EQ(*platform::gfx::WindowSurface(m_Window), shown);
  // With an empty area nothing may be shown, so the frame must still equal the earlier one
  // although the screen is now green.
  VArea none;
  Screen()->Fill(0xFF00FF00u);
  m_Graph.Present(none);
  EXPECT_EQ(vantor::testing::Frame(), shown);
}

}  // namespace

/*
 * Checks frame stepping, time keeping, row wrapping and drawing of animations on small textures
 * made through the engine. Speeds of 10 or 1 frames per second and round time steps let each
 * expected frame be counted directly; the last test compares drawn pixels instead.
 */
#include "engines/hge/hge_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/hge/engine_test_fixture.h"

namespace hge::testing {
namespace {

using AnimationTest = EngineTest;

TEST_F(AnimationTest, ModesStepThroughTheFrames) {
  HTEXTURE tex = hge->Texture_Create(64, 8);
  struct Case {
    const char* what;
    int mode;
    std::vector<int> frames;  // after Play, then after each of 7 steps
    bool playingAtEnd;
  };
  const Case cases[] = {
      {"forward loop", HGEANIM_FWD | HGEANIM_LOOP, {0, 1, 2, 3, 0, 1, 2, 3}, true},
      {"reverse loop", HGEANIM_REV | HGEANIM_LOOP, {3, 2, 1, 0, 3, 2, 1, 0}, true},
      {"forward once", HGEANIM_FWD | HGEANIM_NOLOOP, {0, 1, 2, 3, 3, 3, 3, 3}, false},
      {"reverse once", HGEANIM_REV | HGEANIM_NOLOOP, {3, 2, 1, 0, 0, 0, 0, 0}, false},
      {"ping-pong loop", HGEANIM_PINGPONG | HGEANIM_LOOP, {0, 1, 2, 3, 2, 1, 0, 1}, true},
      {"ping-pong once", HGEANIM_PINGPONG | HGEANIM_NOLOOP, {0, 1, 2, 3, 2, 1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hgeAnimation anim(tex, 4, 10.0f, 0, 0, 8, 8);
    anim.SetMode(c.mode);
    anim.Play();
    std::vector<int> seen{anim.GetFrame()};
    for (int i = 0; i < 7; ++i) {
      // At 10 frames per second 0.1 s is one period, so each pass makes one step.
      anim.Update(0.1f);
      seen.push_back(anim.GetFrame());
    }
    EXPECT_EQ(seen, c.frames);
    // A mode without loop stops on the step after its last frame: "forward once" reaches frame 3
    // on update 3 and clears the flag on update 4, "ping-pong once" is back on 0 on update 6 and
    // clears it on update 7.
    EXPECT_EQ(anim.bPlaying, c.playingAtEnd);
  }
}

TEST_F(AnimationTest, PlayingFlagTimeAndStalls) {
  HTEXTURE tex = hge->Texture_Create(64, 8);
  hgeAnimation anim(tex, 4, 10.0f, 0, 0, 8, 8);
  anim.Update(1.0f);
  EXPECT_EQ(anim.GetFrame(), 0) << "not playing before Play";
  anim.Play();
  anim.Update(0.05f);
  EXPECT_EQ(anim.GetFrame(), 0);
  anim.Update(0.05f);
  EXPECT_EQ(anim.GetFrame(), 1) << "time adds up across updates";
  anim.bPlaying = false;  // the game stops it by the field
  // Time passed while stopped is not saved up, so after Resume a further 0.1 s gives just one
  // step.
  anim.Update(0.5f);
  EXPECT_EQ(anim.GetFrame(), 1);
  anim.Resume();
  anim.Update(0.1f);
  EXPECT_EQ(anim.GetFrame(), 2);
  anim.Play();
  EXPECT_EQ(anim.GetFrame(), 0) << "Play restarts";
  anim.Update(1e6f);  // a long stall: settles at once
  EXPECT_TRUE(anim.bPlaying);
  anim.SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
  anim.Play();
  // Ten million steps are due, cut to 2 * 4 + 2 = 10; the fourth finds no next frame and ends the
  // run.
  anim.Update(1e6f);
  EXPECT_EQ(anim.GetFrame(), 3);
  EXPECT_FALSE(anim.bPlaying);
}

TEST_F(AnimationTest, FramesWrapToTheNextRow) {
  // Frames of 8 x 8 from (8, 0) on a 24-pixel-wide texture: two on the first row, then rows
  // of three from the left edge.
  HTEXTURE tex = hge->Texture_Create(24, 32);
  hgeAnimation anim(tex, 6, 1.0f, 8, 0, 8, 8);
  struct Where {
    float x, y;
  };
  // Frame 5 is the fourth after the first row's two: 3 % 3 = 0 gives x = 0, and 1 + 3 / 3 = 2 rows
  // down gives y = 16.
  const Where expected[] = {{8, 0}, {16, 0}, {0, 8}, {8, 8}, {16, 8}, {0, 16}};
  for (int n = 0; n < 6; ++n) {
    anim.SetFrame(n);
    float x, y, w, h;
    anim.GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(x, expected[n].x) << n;
    EXPECT_EQ(y, expected[n].y) << n;
    EXPECT_EQ(w, 8);
  }
}

TEST_F(AnimationTest, RendersLikeASpriteOfItsFrame) {
  HTEXTURE tex = hge->Texture_Create(4, 2);
  DWORD* px = hge->Texture_Lock(tex, false);
  px[0] = px[1] = 0xFFFF0000;  // frame 0 red, frame 1 green
  // Index 4 starts the second row, which relies on a row pitch of 4 pixels.
  px[4] = px[5] = 0xFFFF0000;
  px[2] = px[3] = px[6] = px[7] = 0xFF00FF00;
  hge->Texture_Unlock(tex);
  hgeAnimation anim(tex, 2, 1.0f, 0, 0, 2, 2);
  // The hot spot is the frame's centre, so a half turn leaves it over pixels 9 and 10 and (11, 11)
  // stays background.
  anim.SetHotSpot(1, 1);
  anim.Play();
  anim.Update(1.0f);
  Draw([&] { anim.RenderEx(10, 10, static_cast<float>(M_PI)); });
  EXPECT_EQ(Frame().At(9, 9), 0xFF00FF00u);
  EXPECT_EQ(Frame().At(10, 10), 0xFF00FF00u);
  EXPECT_EQ(Frame().At(11, 11), 0xFF000000u);
}

}  // namespace
}  // namespace hge::testing

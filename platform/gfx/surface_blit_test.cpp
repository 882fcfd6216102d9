/*
 * Checks both blits on tiny surfaces with a fresh destination for each case, so no case sees
 * another's pixels. The keyed cases compare character pictures, which show where each pixel
 * landed; the blended cases compare exact colours over opaque black.
 */
#include "platform/gfx/surface_blit.h"

#include <gtest/gtest.h>

#include "platform/gfx/pixel_art_testing.h"

namespace platform::gfx {
namespace {

using testing::FromArt;
using testing::ToArt;

const testing::Palette kPal = {{'.', 0xFF000000}, {'k', 0xFFFF00FF}, {'a', 0xFFFF0000},
                               {'b', 0xFF00FF00}, {'h', 0xFF800000}, {'w', 0xFFFFFFFF}};

// The cases cover no clipping, a target off the left edge, a source rectangle starting at column
// 1, a clip that ends after row 1, and a corner where only a key pixel is left.
TEST(SurfaceBlit, ColourKeyAndClipping) {
  Surface src = FromArt({"kak", "bkb"}, kPal);
  struct Case {
    int x, y;
    PixelRect from, clip;
    std::vector<std::string> expected;
  } cases[] = {
      {1, 1, {0, 0, 3, 2}, {0, 0, 5, 4}, {".....", "..a..", ".b.b.", "....."}},
      {-1, 0, {0, 0, 3, 2}, {0, 0, 5, 4}, {"a....", ".b...", ".....", "....."}},
      {1, 1, {1, 0, 3, 2}, {0, 0, 5, 4}, {".....", ".a...", "..b..", "....."}},
      {1, 1, {0, 0, 3, 2}, {0, 0, 5, 2}, {".....", "..a..", ".....", "....."}},
      {4, 3, {0, 0, 3, 2}, {0, 0, 5, 4}, {".....", ".....", ".....", "....."}},
  };
  for (const Case& c : cases) {
    Surface dst(5, 4, 0xFF000000);
    // The key has alpha 0 while 'k' is 0xFFFF00FF, so a match proves that alpha is ignored.
    BlitKeyed(dst, c.x, c.y, src, c.from, 0x00FF00FF, c.clip);
    EXPECT_EQ(ToArt(dst, kPal), ToArt(FromArt(c.expected, kPal), kPal)) << c.x << "," << c.y;
  }
}

TEST(SurfaceBlit, AlphaFromSourceAndConstant) {
  Surface src(2, 1);
  src.Set(0, 0, 0xFFFF0000);
  src.Set(1, 0, 0x80FF0000);
  // With both alphas the right pixel gets 128 x 128 / 255, about 64, hence red 0x40 over black.
  struct Case {
    uint32_t alpha;
    bool useSourceAlpha;
    Argb left, right;
  } cases[] = {
      {255, true, 0xFFFF0000, 0xFF800000},
      {128, false, 0xFF800000, 0xFF800000},
      {128, true, 0xFF800000, 0xFF400000},
      {0, true, 0xFF000000, 0xFF000000},
  };
  for (const Case& c : cases) {
    Surface dst(2, 1, 0xFF000000);
    BlitBlended(dst, 0, 0, src, src.Bounds(), c.alpha, c.useSourceAlpha, dst.Bounds());
    EXPECT_EQ(dst.At(0, 0), c.left) << c.alpha << " " << c.useSourceAlpha;
    EXPECT_EQ(dst.At(1, 0), c.right) << c.alpha << " " << c.useSourceAlpha;
  }
}

}  // namespace
}  // namespace platform::gfx

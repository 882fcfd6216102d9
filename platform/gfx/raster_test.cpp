#include "platform/gfx/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "platform/gfx/blend.h"
#include "platform/gfx/pixel_art_testing.h"

namespace platform::gfx {
namespace {

using testing::FromArt;
using testing::Palette;
using testing::ToArt;

// A sprite-style quad: texture rectangle (tx, ty, w, h) drawn with its top-left at (x, y),
// rotated clockwise by `rot` about the hot spot (hx, hy) placed at (x, y), scaled by (sx, sy).
Quad SpriteQuad(const Surface* tex, float tx, float ty, float w, float h, float x, float y,
                float rot = 0, float sx = 1, float sy = 1, float hx = 0, float hy = 0,
                Argb color = 0xFFFFFFFF, int blend = kBlendDefault) {
  Quad q;
  q.texture = tex;
  q.blend = blend;
  float tw = tex ? static_cast<float>(tex->Width()) : 1;
  float th = tex ? static_cast<float>(tex->Height()) : 1;
  float cx[4] = {-hx, w - hx, w - hx, -hx};
  float cy[4] = {-hy, -hy, h - hy, h - hy};
  float us[4] = {tx, tx + w, tx + w, tx};
  float vs[4] = {ty, ty, ty + h, ty + h};
  float c = std::cos(rot), s = std::sin(rot);
  for (int i = 0; i < 4; ++i) {
    float px = cx[i] * sx, py = cy[i] * sy;
    q.v[i].x = x + px * c - py * s;
    q.v[i].y = y + px * s + py * c;
    q.v[i].u = us[i] / tw;
    q.v[i].v = vs[i] / th;
    q.v[i].color = color;
  }
  return q;
}

const Palette kPal = {{'.', 0xFF000000}, {'A', 0xFFFF0000}, {'B', 0xFF00FF00}, {'C', 0xFF0000FF},
                      {'D', 0xFFFFFF00}, {'E', 0xFF00FFFF}, {'F', 0xFFFF00FF}, {'w', 0xFFFFFFFF}};

TEST(Raster, BlendCombinationsOverKnownBackground) {
  // Texel 0x80FF8040 with vertex colour 0xC080FF40 over 0xFF2040F0; the expected pixels are
  // worked out with real-number rounding, independently of the integer formulas.
  struct Case {
    int blend;
    Argb expected;
  } cases[] = {
      {kBlendColorMul | kBlendAlphaBlend, 0xFF44589C},
      {kBlendColorAdd | kBlendAlphaBlend, 0xFF7488C6},
      {kBlendColorMul | kBlendAlphaAdd, 0xFF5070F6},
      {kBlendColorAdd | kBlendAlphaAdd, 0xFF80A0FF},
      {kBlendColorMul | kBlendAlphaBlend | kBlendZWrite, 0xFF44589C},
  };
  Surface tex(2, 2, 0x80FF8040);
  for (bool fast : {true, false}) {
    for (const Case& c : cases) {
      Surface dst(4, 4, 0xFF2040F0);
      Rasterizer r(&dst);
      r.SetFastPath(fast);
      r.RenderQuad(SpriteQuad(&tex, 0, 0, 2, 2, 1, 1, 0, 1, 1, 0, 0, 0xC080FF40, c.blend));
      SCOPED_TRACE(::testing::Message() << "blend " << c.blend << " fast " << fast);
      EXPECT_EQ(dst.At(1, 1), c.expected);
      EXPECT_EQ(dst.At(2, 2), c.expected);
      EXPECT_EQ(dst.At(0, 0), 0xFF2040F0u);
      EXPECT_EQ(dst.At(3, 3), 0xFF2040F0u);
    }
  }
}

TEST(Raster, WhiteGlyphTextureTakesTheTextColour) {
  // A glyph texture is white with coverage in alpha; the sprite colour tints it.
  Surface glyph(4, 1);
  Argb alphas[4] = {0x00, 0x40, 0x80, 0xFF};
  for (int x = 0; x < 4; ++x) glyph.Set(x, 0, (alphas[x] << 24) | 0xFFFFFF);
  Surface dst(4, 1, 0xFFFFFFFF);
  Rasterizer r(&dst);
  r.RenderQuad(SpriteQuad(&glyph, 0, 0, 4, 1, 0, 0, 0, 1, 1, 0, 0, 0xFF1020E0));
  Argb expected[4] = {0xFFFFFFFF, 0xFFC3C7F7, 0xFF878FEF, 0xFF1020E0};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, 0), expected[x]) << "x " << x;
}

TEST(Raster, RotationAndScaleAboutTheHotSpot) {
  Surface tex = FromArt({"AB", "CD"}, kPal);
  struct Case {
    const char* name;
    float x, y, rot, sx, sy, hx, hy;
    std::vector<std::string> expected;
  } cases[] = {
      {"scale 2 about the centre",
       3,
       3,
       0,
       2,
       2,
       1,
       1,
       {"......", ".AABB.", ".AABB.", ".CCDD.", ".CCDD.", "......"}},
      {"quarter turn about the top-left corner",
       4,
       1,
       std::numbers::pi_v<float> / 2,
       1,
       1,
       0,
       0,
       {"......", "..CA..", "..DB..", "......", "......", "......"}},
      {"quarter turn, scale 2, about the top-left corner",
       4,
       1,
       std::numbers::pi_v<float> / 2,
       2,
       2,
       0,
       0,
       {"......", "CCAA..", "CCAA..", "DDBB..", "DDBB..", "......"}},
      {"half turn about the centre",
       3,
       3,
       std::numbers::pi_v<float>,
       1,
       1,
       1,
       1,
       {"......", "......", "..DC..", "..BA..", "......", "......"}},
      {"quarter turn, scale (2, 1), about the centre",
       3,
       3,
       std::numbers::pi_v<float> / 2,
       2,
       1,
       1,
       1,
       {"......", "..CA..", "..CA..", "..DB..", "..DB..", "......"}},
  };
  for (const Case& c : cases) {
    for (bool fast : {true, false}) {
      Surface dst(6, 6, 0xFF000000);
      Rasterizer r(&dst);
      r.SetFastPath(fast);
      r.RenderQuad(SpriteQuad(&tex, 0, 0, 2, 2, c.x, c.y, c.rot, c.sx, c.sy, c.hx, c.hy));
      EXPECT_EQ(ToArt(dst, kPal), ToArt(FromArt(c.expected, kPal), kPal)) << c.name;
    }
  }
}

TEST(Raster, UnscaledSpriteLandsTexelForPixel) {
  Surface tex = FromArt({"ABCDE", "BCDEF", "CDEFA"}, kPal);
  // Integer positions, and positions half a pixel off (pixel centres then lie on the
  // top and left edges, which count), land the same way.
  for (float off : {0.0f, 0.5f}) {
    for (bool fast : {true, false}) {
      Surface dst(9, 6, 0xFF000000);
      Rasterizer r(&dst);
      r.SetFastPath(fast);
      r.RenderQuad(SpriteQuad(&tex, 0, 0, 5, 3, 3 + off, 2 + off));
      std::vector<std::string> expected = {".........", ".........", "...ABCDE.",
                                           "...BCDEF.", "...CDEFA.", "........."};
      EXPECT_EQ(ToArt(dst, kPal), ToArt(FromArt(expected, kPal), kPal))
          << "offset " << off << " fast " << fast;
    }
  }
  // A sub-rectangle of the texture.
  Surface dst(3, 2, 0xFF000000);
  Rasterizer(&dst).RenderQuad(SpriteQuad(&tex, 1, 1, 3, 1, 0, 1));
  EXPECT_EQ(ToArt(dst, kPal), ToArt(FromArt({"...", "CDE"}, kPal), kPal));
}

TEST(Raster, BilinearFilterBlendsNeighbours) {
  Surface tex(2, 1);
  tex.Set(0, 0, 0xFF000000);
  tex.Set(1, 0, 0xFFFFFFFF);
  Surface dst(4, 1, 0xFF0000FF);
  Rasterizer r(&dst);
  r.SetFilter(Rasterizer::Filter::Bilinear);
  r.RenderQuad(SpriteQuad(&tex, 0, 0, 2, 1, 0, 0, 0, 2, 1));
  // Pixel centres at texel positions 0.25, 0.75, 1.25, 1.75: clamped at the ends, a quarter
  // and three quarters of the way across between the two texel centres.
  EXPECT_EQ(dst.At(0, 0), 0xFF000000u);
  EXPECT_EQ(dst.At(1, 0), 0xFF404040u);
  EXPECT_EQ(dst.At(2, 0), 0xFFBFBFBFu);
  EXPECT_EQ(dst.At(3, 0), 0xFFFFFFFFu);
  // Unscaled at integer coordinates it is texel for pixel, as with nearest sampling.
  Surface same(2, 1, 0xFF0000FF);
  Rasterizer r2(&same);
  r2.SetFilter(Rasterizer::Filter::Bilinear);
  r2.RenderQuad(SpriteQuad(&tex, 0, 0, 2, 1, 0, 0));
  EXPECT_EQ(same, tex);
}

TEST(Raster, SolidQuadsFillAndBlendAsThePixelLoopDoes) {
  // The axis-aligned path fills opaque colours and blends large translucent areas through
  // tables; the triangle path blends pixel by pixel. Over a target of every alpha and colour,
  // both must give the same bytes, in every blend mode, small quads and large.
  Surface below(130, 70);
  for (int y = 0; y < below.Height(); ++y) {
    for (int x = 0; x < below.Width(); ++x) {
      below.Set(x, y, MakeArgb((x * 37 + y * 11) & 0xFF, (x * 3) & 0xFF, (y * 5 + x) & 0xFF,
                               (x * y) & 0xFF));
    }
  }
  const Argb colours[] = {0x00FF8040, 0x01FF8040, 0x7F10E0A0, 0xA0000000,
                          0xFEFFFFFF, 0xFF1E3A4A, 0xFF000000, 0x80FFFFFF};
  const float sizes[][2] = {{10, 6}, {120, 60}};  // below and above the table's area
  for (int blend = 0; blend < 4; ++blend) {
    for (Argb colour : colours) {
      for (const auto& size : sizes) {
        Surface fast = below, slow = below;
        for (auto [target, on] : {std::pair{&fast, true}, std::pair{&slow, false}}) {
          Rasterizer r(target);
          r.SetFastPath(on);
          r.RenderQuad(SpriteQuad(nullptr, 0, 0, size[0], size[1], 3, 2, 0, 1, 1, 0, 0, colour,
                                  blend));
        }
        EXPECT_TRUE(fast == slow) << "blend " << blend << " colour " << std::hex << colour
                                  << std::dec << " size " << size[0];
      }
    }
  }
}

TEST(Raster, AlphaBlendRoundsEachChannelOnItsOwn) {
  // Every texel alpha, source and target channel value against real-number rounding (255 is
  // odd, so no exact half occurs): colour channels s * a + d * (1 - a), the alpha a + d * (1 - a).
  auto round255 = [](uint32_t x) { return (2 * x + 255) / 510; };
  int wrong = 0;
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t sv = 0; sv < 256; ++sv) {
      for (uint32_t dv = 0; dv < 256; ++dv) {
        const uint32_t na = 255 - a;
        const uint32_t s2 = sv ^ 0x5A, s3 = 255 - sv, d2 = 255 - dv, d3 = dv ^ 0xC3;
        const Argb got = AlphaBlend(MakeArgb(a, sv, s2, s3), MakeArgb(dv, dv, d2, d3));
        const Argb want = MakeArgb(a + round255(dv * na), round255(sv * a + dv * na),
                                   round255(s2 * a + d2 * na), round255(s3 * a + d3 * na));
        if (got != want && ++wrong <= 5)
          ADD_FAILURE() << std::hex << "a " << a << " s " << sv << " d " << dv << ": " << got << " not " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Raster, UnscaledSpansOfEveryTexelKindMatchTheBlendLoop) {
  // The unscaled path copies runs of eight opaque texels, passes over runs of eight clear ones
  // and blends the rest; the triangle path blends every pixel. Rows of each kind of run, and
  // a row mixing every alpha, over a target of every alpha and colour, in every blend mode
  // with a white, a tinted and a clear vertex colour: the same bytes.
  Surface tex(37, 4);
  for (int x = 0; x < tex.Width(); ++x) {
    const uint32_t c = static_cast<uint32_t>(x * 29);
    tex.Set(x, 0, MakeArgb(x < 16 ? 255 : (x < 24 ? 0 : 128), c & 0xFF, (c >> 2) & 0xFF, 200));
    tex.Set(x, 1, MakeArgb(x % 9 == 0 ? 255 : 0, 10, c & 0xFF, 30));
    tex.Set(x, 2, MakeArgb((x * 71) & 0xFF, c & 0xFF, 99, (c * 3) & 0xFF));
    tex.Set(x, 3, MakeArgb(x < 8 ? 0 : 255, 1, 2, c & 0xFF));
  }
  Surface below(48, 10);
  for (int y = 0; y < below.Height(); ++y) {
    for (int x = 0; x < below.Width(); ++x)
      below.Set(x, y, MakeArgb((x * 37 + y * 11) & 0xFF, (x * 3) & 0xFF, (y * 5 + x) & 0xFF, (x * y) & 0xFF));
  }
  for (int blend = 0; blend < 4; ++blend) {
    for (Argb colour : {0xFFFFFFFFu, 0xC080FF40u, 0x00FFFFFFu}) {
      Surface fast = below, slow = below;
      for (auto [target, on] : {std::pair{&fast, true}, std::pair{&slow, false}}) {
        Rasterizer r(target);
        r.SetFastPath(on);
        r.RenderQuad(SpriteQuad(&tex, 0, 0, 37, 4, 5, 3, 0, 1, 1, 0, 0, colour, blend));
      }
      EXPECT_TRUE(fast == slow) << "blend " << blend << " colour " << std::hex << colour;
    }
  }
}

TEST(Raster, OpaqueTexturesCopyAsTheBlendLoopDraws) {
  // A texture known opaque is copied row by row when the quad is unrotated, untinted and
  // normally blended; anything else keeps the blend loop. Unscaled, scaled and mirrored
  // quads, inside the target and clipped at each of its edges, over a target of mixed
  // alpha: the same bytes as the triangle path, for an opaque texture and for one with a
  // single half-clear texel (which IsOpaque must refuse, or the copy would lose its blend).
  Surface opaque(23, 9), holed(23, 9);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 23; ++x) {
      const Argb c = MakeArgb(255, (x * 11) & 0xFF, (y * 29) & 0xFF, (x * y * 7) & 0xFF);
      opaque.Set(x, y, c);
      holed.Set(x, y, c);
    }
  }
  holed.Set(13, 4, 0x80102030);
  EXPECT_TRUE(IsOpaque(opaque));
  EXPECT_FALSE(IsOpaque(holed));
  EXPECT_FALSE(IsOpaque(Surface()));
  Surface below(40, 24);
  for (int y = 0; y < below.Height(); ++y) {
    for (int x = 0; x < below.Width(); ++x)
      below.Set(x, y, MakeArgb((x * 37 + y * 11) & 0xFF, (x * 3) & 0xFF, (y * 5) & 0xFF, 77));
  }
  struct Case {
    const char* name;
    float x, y, sx, sy;
    Argb colour;
    int blend;
  };
  const Case cases[] = {
      {"inside", 6, 5, 1, 1, 0xFFFFFFFF, kBlendDefault},
      {"off the left and top", -7, -3, 1, 1, 0xFFFFFFFF, kBlendDefault},
      {"off the right and bottom", 30, 19, 1, 1, 0xFFFFFFFF, kBlendDefault},
      {"larger than the target", -4, -2, 2.5f, 3, 0xFFFFFFFF, kBlendDefault},
      {"scaled up", 3, 2, 1.5f, 2, 0xFFFFFFFF, kBlendDefault},
      {"scaled down", 2.5f, 1, 0.5f, 0.75f, 0xFFFFFFFF, kBlendDefault},
      {"mirrored, clipped", 20, 15, -1, -1, 0xFFFFFFFF, kBlendDefault},
      {"half a pixel off", 6.5f, 5.5f, 1, 1, 0xFFFFFFFF, kBlendDefault},
      {"tinted", 6, 5, 1, 1, 0xC080FF40, kBlendDefault},
      {"added colour", 6, 5, 1, 1, 0xFFFFFFFF, kBlendColorAdd | kBlendAlphaBlend},
      {"added alpha", 6, 5, 1, 1, 0xFFFFFFFF, kBlendColorMul | kBlendAlphaAdd},
  };
  for (const Case& c : cases) {
    for (const Surface* tex : {&opaque, &holed}) {
      SCOPED_TRACE(std::string(c.name) + (tex == &opaque ? ", opaque" : ", half-clear texel"));
      Surface fast = below, slow = below;
      Quad q = SpriteQuad(tex, 0, 0, 23, 9, c.x, c.y, 0, c.sx, c.sy, 0, 0, c.colour, c.blend);
      q.opaque = IsOpaque(*tex);
      Rasterizer rf(&fast);
      rf.RenderQuad(q);
      q.opaque = false;
      Rasterizer rs(&slow);
      rs.SetFastPath(false);
      rs.RenderQuad(q);
      EXPECT_TRUE(fast == slow);
      EXPECT_FALSE(fast == below) << "something was drawn";
    }
  }
}

TEST(Raster, TriangleSpansMatchThePixelLoop) {
  // Textured triangles in one vertex colour go through a span loop per blend mode, which
  // passes clear texels over and stores opaque ones when untinted; the fast path off keeps
  // the general pixel loop. Random triangles, some reaching past the target and the texture,
  // over a texture and a target of every kind of alpha: the same bytes in every blend mode,
  // for untinted, tinted, clear and per-corner colours.
  std::mt19937 rng(7);
  auto coord = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto word = [&] { return static_cast<Argb>(rng()); };
  auto alpha = [&](int kind, Argb c) {
    const Argb a = kind == 0 ? 0 : kind == 1 ? 255 : (c >> 24);
    return (c & 0xFFFFFFu) | (a << 24);
  };
  Surface tex(13, 9), below(32, 24);
  for (int y = 0; y < tex.Height(); ++y) {
    for (int x = 0; x < tex.Width(); ++x) tex.Set(x, y, alpha(static_cast<int>(rng() % 3), word()));
  }
  for (int y = 0; y < below.Height(); ++y) {
    for (int x = 0; x < below.Width(); ++x) below.Set(x, y, word());
  }
  struct Case {
    const char* name;
    Argb colours[3];
  };
  const Case cases[] = {
      {"untinted", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
      {"tinted", {0xC080FF40, 0xC080FF40, 0xC080FF40}},
      {"half-clear white", {0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF}},
      {"clear", {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}},
      {"per-corner colours", {0xFFFFFFFF, 0x80FF0000, 0xFF00FF80}},
  };
  for (int blend = 0; blend < 4; ++blend) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", blend " << blend);
      Surface fast = below, slow = below;
      for (int n = 0; n < 40; ++n) {
        Triple t;
        t.texture = &tex;
        t.blend = blend;
        for (int i = 0; i < 3; ++i) {
          t.v[i] = {coord(-6, 38), coord(-6, 30), coord(-0.2f, 1.2f), coord(-0.2f, 1.2f),
                    c.colours[i]};
        }
        for (auto [target, on] : {std::pair{&fast, true}, std::pair{&slow, false}}) {
          Rasterizer r(target);
          r.SetFastPath(on);
          r.RenderTriple(t);
        }
      }
      EXPECT_TRUE(fast == slow);
      EXPECT_EQ(fast == below, c.colours[0] >> 24 == 0) << "drawn unless clear";
    }
  }
}

TEST(Raster, SharedEdgesDrawEachPixelOnce) {
  // Half-transparent solid quads: a pixel drawn twice would come out darker. The quad's own
  // diagonal and the edge between two neighbours at a fractional x are both shared.
  for (bool fast : {true, false}) {
    Surface dst(8, 4, 0xFFFFFFFF);
    Rasterizer r(&dst);
    r.SetFastPath(fast);
    r.RenderQuad(SpriteQuad(nullptr, 0, 0, 3.5f, 4, 0, 0, 0, 1, 1, 0, 0, 0x80000000));
    r.RenderQuad(SpriteQuad(nullptr, 0, 0, 4.5f, 4, 3.5f, 0, 0, 1, 1, 0, 0, 0x80000000));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(dst.At(x, y), 0xFF7F7F7Fu) << x << "," << y << " fast " << fast;
      }
    }
  }
}

TEST(Raster, TriangleFanCoversEachPixelOnce) {
  // Twelve triangles around an off-grid centre tile a turned octagon-like polygon. With a
  // half-transparent colour, a pixel drawn twice would come out darker, a missed one white.
  Surface dst(40, 40, 0xFFFFFFFF);
  Rasterizer r(&dst);
  const float cx = 19.37f, cy = 20.11f, radius = 15.3f;
  const int n = 12;
  auto corner = [&](int i) {
    float a = 0.3f + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / n;
    return std::pair{cx + radius * std::cos(a), cy + radius * std::sin(a)};
  };
  for (int i = 0; i < n; ++i) {
    auto [x1, y1] = corner(i);
    auto [x2, y2] = corner(i + 1);
    Triple t;
    t.v[0] = {cx, cy, 0, 0, 0x80000000};
    t.v[1] = {x1, y1, 0, 0, 0x80000000};
    t.v[2] = {x2, y2, 0, 0, 0x80000000};
    r.RenderTriple(t);
  }
  int inside = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      Argb p = dst.At(x, y);
      EXPECT_TRUE(p == 0xFFFFFFFF || p == 0xFF7F7F7F) << x << "," << y << " drawn twice";
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (std::sqrt(dx * dx + dy * dy) < radius * std::cos(std::numbers::pi_v<float> / n) - 1) {
        EXPECT_EQ(p, 0xFF7F7F7Fu) << x << "," << y << " missed";
        ++inside;
      }
    }
  }
  EXPECT_GT(inside, 500);
}

TEST(Raster, FastPathMatchesTriangles) {
  Surface tex(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) tex.Set(x, y, MakeArgb(40 + 30 * x, 20 * x, 40 * y, 255 - 9 * x));
  }
  struct Case {
    float x, y, w, h;
    Argb color;
    int blend;
  } cases[] = {
      {1.25f, 2.75f, 10.5f, 7.25f, 0xFFFFFFFF, kBlendDefault},
      {0, 0, 14, 10, 0x80FF8040, kBlendColorAdd | kBlendAlphaAdd},
      {12.5f, 1, -7.5f, 6, 0xC0FFFFFF, kBlendDefault},              // mirrored
      {-3, -2, 9, 8, 0xFF808080, kBlendColorMul | kBlendAlphaAdd},  // off the top-left
  };
  for (const Case& c : cases) {
    Surface a(16, 12, 0xFF336699), b(16, 12, 0xFF336699);
    Rasterizer ra(&a), rb(&b);
    rb.SetFastPath(false);
    Quad q = SpriteQuad(&tex, 0, 0, 7, 5, c.x, c.y, 0, c.w / 7, c.h / 5, 0, 0, c.color, c.blend);
    ra.RenderQuad(q);
    rb.RenderQuad(q);
    EXPECT_EQ(a, b) << "quad at " << c.x << "," << c.y;
  }
}

TEST(Raster, ClipRectangleLimitsDrawing) {
  Surface dst(6, 5, 0xFF000000);
  Rasterizer r(&dst);
  r.SetClip(2, 1, 3, 2);
  Quad all = SpriteQuad(nullptr, 0, 0, 6, 5, 0, 0, 0, 1, 1, 0, 0, 0xFFFFFFFF);
  r.RenderQuad(all);
  Quad tilted = SpriteQuad(nullptr, 0, 0, 6, 6, 3, -1, 0.3f, 1, 1, 0, 0, 0xFFFF0000);
  r.RenderQuad(tilted);                  // through the triangle path
  r.RenderLine(0, 4, 6, 4, 0xFFFF0000);  // outside the clip
  std::string art = ToArt(dst, kPal);
  // Only pixels inside the clip may change.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
      if (!inside) {
        EXPECT_EQ(dst.At(x, y), 0xFF000000u) << x << "," << y << art;
      }
    }
  }
  EXPECT_EQ(dst.At(4, 2), 0xFFFF0000u) << art;
  // A clip outside the target draws nothing; ResetClip restores the whole target.
  Surface before = dst;
  r.SetClip(10, 10, 5, 5);
  EXPECT_TRUE(r.Clip().Empty());
  r.RenderQuad(all);
  EXPECT_EQ(dst, before);
  r.ResetClip();
  EXPECT_EQ(r.Clip(), dst.Bounds());
}

TEST(Raster, LinesExcludeTheirEndPointAndBlend) {
  struct Case {
    float x1, y1, x2, y2;
    std::vector<std::string> expected;
  } cases[] = {
      {1, 1, 5, 1, {"......", ".wwww.", "......", "......"}},
      {4.7f, 3.2f, 4.1f, 0.9f, {"......", "....w.", "....w.", "....w."}},
      {0, 0, 3, 3, {"w.....", ".w....", "..w...", "......"}},
      {2, 2, 2, 2, {"......", "......", "......", "......"}},
      {-1e9f, 2, 1e9f, 2, {"......", "......", "wwwwww", "......"}},
  };
  for (const Case& c : cases) {
    Surface dst(6, 4, 0xFF000000);
    Rasterizer(&dst).RenderLine(c.x1, c.y1, c.x2, c.y2, 0xFFFFFFFF);
    EXPECT_EQ(ToArt(dst, kPal), ToArt(FromArt(c.expected, kPal), kPal));
  }
  Surface dst(3, 1, 0xFF000000);
  Rasterizer(&dst).RenderLine(0, 0, 3, 0, 0x80FFFFFF);
  EXPECT_EQ(dst.At(1, 0), 0xFF808080u);
}

TEST(Raster, DegenerateAndHostileInputDrawsNothingHarmful) {
  Surface dst(4, 4, 0xFF000000);
  Rasterizer r(&dst);
  Surface empty;
  r.RenderQuad(SpriteQuad(&empty, 0, 0, 4, 4, 0, 0));
  Quad huge = SpriteQuad(nullptr, 0, 0, 1e30f, 1e30f, -1e30f, -1e30f, 0.7f, 1, 1, 0, 0, 0xFF00FF00);
  r.RenderQuad(huge);
  Quad nan = SpriteQuad(nullptr, 0, 0, NAN, 4, 0, 0);
  r.RenderQuad(nan);
  r.RenderLine(-1e30f, 2, 1e30f, 2, 0xFFFFFFFF);
  Rasterizer none(nullptr);
  none.RenderQuad(huge);
  SUCCEED();
}

}  // namespace
}  // namespace platform::gfx

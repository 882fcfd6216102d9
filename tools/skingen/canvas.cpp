/*
 * Rasterises shapes, textures and text onto a surface in straight-alpha ARGB. Shapes compute a
 * coverage for each pixel near them and hand it to Blend, which clips to the surface and
 * composites; the two texture fills write pixels directly instead. Text takes glyph coverage from
 * a font face and goes through Blend as well. Nothing is kept between calls, so the picture
 * depends on the arguments, the surface's earlier contents and the fonts found, and later calls
 * paint over earlier ones.
 */
#include "tools/skingen/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/glyph_face.h"
#include "platform/gfx/glyph_text.h"
#include "platform/text/gbk.h"

namespace skingen {

namespace gfx = platform::gfx;

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Visits the pixels of a bounding box, giving each centre's signed distance to the shape
// (negative inside); coverage is 0.5 - distance, clamped.
template <typename Dist>
void Shade(Surface& s, float x0, float y0, float x1, float y1, Argb c, Dist dist) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  int ix1 = std::min(s.Width(), static_cast<int>(std::ceil(x1 + 1)));
  int iy1 = std::min(s.Height(), static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      float d = dist(x + 0.5f, y + 0.5f);
      float cov = Clamp01(0.5f - d);
      if (cov > 0) Blend(s, x, y, c, cov);
    }
  }
}

// Measures from the rectangle shrunk by r, then subtracts r, which rounds the corners. For a 20 x
// 10 box at (0, 0) with r = 3, the point (20, 5) gives qx = 3, qy = -2 and distance 0; the centre
// gives -2 - 3 = -5, its distance to the nearest side.
float RoundRectDist(float px, float py, float x, float y, float w, float h, float r) {
  float cx = x + w / 2, cy = y + h / 2;
  float qx = std::fabs(px - cx) - (w / 2 - r);
  float qy = std::fabs(py - cy) - (h / 2 - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

std::shared_ptr<gfx::GlyphFace> FaceFor(Font font, int px, bool bold) {
  gfx::FontRequest req;
  req.face = font == Font::Kai ? "楷体" : "宋体";
  // A negative height asks for the em size rather than the cell height, as in Windows font
  // requests.
  req.height = -px;
  req.weight = bold ? 700 : 400;
  return gfx::OpenGlyphFace(req);
}

// Each step is reversible, so different inputs keep different results; 0 stays 0.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352d;
  x ^= x >> 15;
  x *= 0x846ca68b;
  x ^= x >> 16;
  return x;
}

// Smoothly interpolates between hashed values at the four surrounding lattice points, giving 0..1.
// The same position and seed always give the same value.
float ValueNoise(float x, float y, uint32_t seed) {
  // floor, not a plain cast, keeps the fraction in 0..1 for negative input: -0.2 falls in cell -1
  // with fraction 0.8.
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  auto at = [&](int a, int b) {
    return static_cast<float>(Hash(static_cast<uint32_t>(a) * 73856093u ^
                                   static_cast<uint32_t>(b) * 19349663u ^ seed) &
                              0xFFFF) /
           65535.0f;
  };
  // The smoothstep weight has zero slope at both ends, so no creases show along cell borders; a
  // fraction of 0.25 becomes about 0.16.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float top = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
  float bot = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
  return top + (bot - top) * sy;
}

// Multiplies the colour channels and leaves alpha alone. Clamping comes before the cast because
// converting an out-of-range float to an integer is undefined.
Argb Scale(Argb c, float f) {
  auto ch = [f](uint32_t v) {
    return static_cast<uint32_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
  };
  return gfx::MakeArgb(gfx::AlphaOf(c), ch(gfx::RedOf(c)), ch(gfx::GreenOf(c)), ch(gfx::BlueOf(c)));
}

}  // namespace

// A zero state would stay zero forever, which is why the constructor replaces a zero seed. A
// non-zero state never becomes zero; state 1 steps to 270369.
uint32_t Rng::Next() {
  m_State ^= m_State << 13;
  m_State ^= m_State >> 17;
  m_State ^= m_State << 5;
  return m_State;
}

// Pixels outside the surface are ignored, so callers need not clip. White at coverage 0.5 over
// opaque black gives 127.5, rounded to 128, with alpha still 255; over a fully transparent pixel
// the source colour is kept and only alpha carries the coverage.
void Blend(Surface& s, int x, int y, Argb c, float coverage) {
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
  float sa = static_cast<float>(gfx::AlphaOf(c)) / 255.0f * Clamp01(coverage);
  // Leaving here also keeps the divisor oa above zero.
  if (sa <= 0) return;
  Argb d = s.At(x, y);
  float da = static_cast<float>(gfx::AlphaOf(d)) / 255.0f;
  float oa = sa + da * (1 - sa);
  auto ch = [&](uint32_t sc, uint32_t dc) {
    float v = (static_cast<float>(sc) * sa + static_cast<float>(dc) * da * (1 - sa)) / oa;
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  };
  s.Set(
      x, y,
      gfx::MakeArgb(static_cast<uint32_t>(std::lround(oa * 255)), ch(gfx::RedOf(c), gfx::RedOf(d)),
                    ch(gfx::GreenOf(c), gfx::GreenOf(d)), ch(gfx::BlueOf(c), gfx::BlueOf(d))));
}

// Interpolates the four channels separately without weighting by alpha. t is clamped, so callers
// may pass values outside 0..1.
Argb Mix(Argb a, Argb b, float t) {
  t = Clamp01(t);
  auto ch = [t](uint32_t x, uint32_t y) {
    return static_cast<uint32_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return gfx::MakeArgb(ch(gfx::AlphaOf(a), gfx::AlphaOf(b)), ch(gfx::RedOf(a), gfx::RedOf(b)),
                       ch(gfx::GreenOf(a), gfx::GreenOf(b)), ch(gfx::BlueOf(a), gfx::BlueOf(b)));
}

// Replaces the alpha rather than scaling it; alpha is expected in 0..255, as higher bits are
// shifted out.
Argb WithAlpha(Argb c, uint32_t alpha) { return (c & 0x00FFFFFF) | (alpha << 24); }

void FillCircle(Surface& s, float cx, float cy, float r, Argb c) {
  Shade(s, cx - r, cy - r, cx + r, cy + r, c,
        [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; });
}

// Colour depends on the distance from a highlight 0.35 r left of and above the centre. At the
// lower-right rim that distance is about 1.49 r, so t passes 1 and Mix holds it at edge; at the
// upper-left rim t squared is only about 0.14, so that side stays near centre.
void FillCircleShaded(Surface& s, float cx, float cy, float r, Argb centre, Argb edge) {
  float lx = cx - r * 0.35f, ly = cy - r * 0.35f;
  int ix0 = std::max(0, static_cast<int>(cx - r - 1)),
      iy0 = std::max(0, static_cast<int>(cy - r - 1));
  int ix1 = std::min(s.Width(), static_cast<int>(cx + r + 2));
  int iy1 = std::min(s.Height(), static_cast<int>(cy + r + 2));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float cov = Clamp01(0.5f - (std::hypot(px - cx, py - cy) - r));
      if (cov <= 0) continue;
      float t = std::hypot(px - lx, py - ly) / (r * 1.35f);
      Blend(s, x, y, Mix(centre, edge, t * t), cov);
    }
  }
}

// Taking the absolute distance to the circle turns the disc into a ring centred on r. With r = 10
// and width = 4, a point 12 from the centre gives 2 - 2 = 0, the outer border.
void StrokeCircle(Surface& s, float cx, float cy, float r, float width, Argb c) {
  float o = r + width / 2;
  Shade(s, cx - o, cy - o, cx + o, cy + o, c, [=](float px, float py) {
    return std::fabs(std::hypot(px - cx, py - cy) - r) - width / 2;
  });
}

// The fade straddles the outline: with feather 10, strength is full at d = -5, half at 0 and gone
// at 5. rx and ry are divisors and must not be zero.
void SoftEllipse(Surface& s, float cx, float cy, float rx, float ry, float feather, Argb c) {
  int ix0 = std::max(0, static_cast<int>(cx - rx - feather - 1));
  int iy0 = std::max(0, static_cast<int>(cy - ry - feather - 1));
  int ix1 = std::min(s.Width(), static_cast<int>(cx + rx + feather + 2));
  int iy1 = std::min(s.Height(), static_cast<int>(cy + ry + feather + 2));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
      // Scaling by the shorter radius is exact along that axis only; along the longer one the fade
      // is stretched in proportion.
      float d = (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);  // approx. pixels
      float t = Clamp01(0.5f - d / std::max(feather, 0.5f));
      if (t > 0) Blend(s, x, y, c, t * t * (3 - 2 * t));
    }
  }
}

// Has its own loop because Shade takes a single colour, while here each row mixes its own. With h
// = 10 and y = 0, row 0 uses t = 0.05 and row 9 uses 0.95; a height of 1 or less uses top alone.
void FillRoundRect(Surface& s, float x, float y, float w, float h, float radius, Argb top,
                   Argb bottom) {
  int ix0 = std::max(0, static_cast<int>(x - 1)), iy0 = std::max(0, static_cast<int>(y - 1));
  int ix1 = std::min(s.Width(), static_cast<int>(x + w + 2));
  int iy1 = std::min(s.Height(), static_cast<int>(y + h + 2));
  for (int py = iy0; py < iy1; ++py) {
    Argb c = Mix(top, bottom, h > 1 ? (py + 0.5f - y) / h : 0);
    for (int px = ix0; px < ix1; ++px) {
      float cov = Clamp01(0.5f - RoundRectDist(px + 0.5f, py + 0.5f, x, y, w, h, radius));
      if (cov > 0) Blend(s, px, py, c, cov);
    }
  }
}

// The stroke is centred on the outline, half of width falling on each side.
void StrokeRoundRect(Surface& s, float x, float y, float w, float h, float radius, float width,
                     Argb c) {
  Shade(s, x - width, y - width, x + w + width, y + h + width, c, [=](float px, float py) {
    return std::fabs(RoundRectDist(px, py, x, y, w, h, radius)) - width / 2;
  });
}

void Line(Surface& s, float x1, float y1, float x2, float y2, float width, Argb c) {
  float hw = width / 2;
  float dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
  Shade(s, std::min(x1, x2) - hw, std::min(y1, y2) - hw, std::max(x1, x2) + hw,
        std::max(y1, y2) + hw, c, [=](float px, float py) {
          // Projects the point onto the segment. Clamping t measures points beyond an end from
          // that end, which makes the round caps; a zero-length line becomes a dot instead of
          // dividing by zero.
          float t = len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0f, 1.0f) : 0;
          return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy)) - hw;
        });
}

// Fewer than three points draw nothing. The last point is joined to the first, so the outline need
// not be closed by the caller.
void FillPolygon(Surface& s, const std::vector<Pt>& pts, Argb c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (const Pt& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  auto inside = [&](float px, float py) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      // Even-odd test: each edge crossed to the right of the point flips the result. The strict
      // comparison on both ends counts a shared vertex once and skips horizontal edges, whose
      // height would be a zero divisor.
      if ((pts[i].y > py) != (pts[j].y > py) &&
          px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
        in = !in;
      }
    }
    return in;
  };
  for (int y = std::max(0, static_cast<int>(y0));
       y < std::min(s.Height(), static_cast<int>(y1) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(x0));
         x < std::min(s.Width(), static_cast<int>(x1) + 1); ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel in each direction; 8 hits of
        // 16 give coverage 0.5.
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      }
      if (hits) Blend(s, x, y, c, hits / 16.0f);
    }
  }
}

// Overwrites the rectangle with opaque pixels, whatever was there. Noise is sampled at surface
// coordinates, so the grain does not move with the rectangle, and adjoining fills with the same
// base and seed continue each other.
void WoodFill(Surface& s, int x, int y, int w, int h, Argb base, uint32_t seed) {
  for (int py = std::max(0, y); py < std::min(s.Height(), y + h); ++py) {
    for (int px = std::max(0, x); px < std::min(s.Width(), x + w); ++px) {
      float fx = static_cast<float>(px), fy = static_cast<float>(py);
      // Grain runs along x: stretched noise warps slow bands, fine noise adds fibres.
      float warp = ValueNoise(fx / 180.0f, fy / 40.0f, seed) * 6.0f;
      float band = 0.5f + 0.5f * std::sin(fy / 7.0f + warp * 2.2f);
      float fibre = ValueNoise(fx / 60.0f, fy / 1.6f, seed ^ 0xA5A5u);
      // The factor stays between 0.86 and 1.04, so the result keeps close to base.
      float f = 0.90f + 0.10f * band + 0.08f * (fibre - 0.5f);
      s.Set(px, py, Scale(base, f) | 0xFF000000u);
    }
  }
}

// Modulates the pixels already present, so the background must be drawn first. Brightness varies
// by at most half of strength each way: 0.05 gives factors from 0.975 to 1.025. Alpha is kept.
void Speckle(Surface& s, int x, int y, int w, int h, float strength, uint32_t seed) {
  for (int py = std::max(0, y); py < std::min(s.Height(), y + h); ++py) {
    for (int px = std::max(0, x); px < std::min(s.Width(), x + w); ++px) {
      float n = ValueNoise(px / 3.0f, py / 3.0f, seed) - 0.5f;
      Argb d = s.At(px, py);
      s.Set(px, py, Scale(d, 1.0f + n * strength));
    }
  }
}

// Sums the same advances as DrawText, so both report the same width for the same arguments;
// without a face the width is 0.
int TextWidth(const std::string& utf8, Font font, int px, bool bold) {
  auto face = FaceFor(font, px, bold);
  if (!face) return 0;
  int w = 0;
  for (char32_t cp : gfx::CodePoints(platform::text::Utf8ToUtf16(utf8)))
    w += face->Glyph(cp, true).advance;
  return w;
}

int DrawText(Surface& s, const std::string& utf8, Font font, int px, float x, float cy, Argb c,
             Align align, bool bold) {
  auto face = FaceFor(font, px, bold);
  if (!face) return 0;
  std::u32string cps = gfx::CodePoints(platform::text::Utf8ToUtf16(utf8));
  int width = 0;
  for (char32_t cp : cps) width += face->Glyph(cp, true).advance;
  // The full width must be known before the first glyph is placed. With x = 100 and width 40, the
  // pen starts at 100, 80 or 60 for left, centre or right.
  float pen = align == Align::Left ? x : (align == Align::Centre ? x - width / 2.0f : x - width);
  const gfx::FontMetrics& m = face->Metrics();
  // Centres the font's cell, not the ink, so strings in one font and size share a baseline for the
  // same cy. Height 16, ascent 14 and cy 50 put it at 56.
  float baseline = cy - m.height / 2.0f + m.ascent;
  int penX = static_cast<int>(std::lround(pen));
  int baseY = static_cast<int>(std::lround(baseline));
  for (char32_t cp : cps) {
    const gfx::GlyphImage& g = face->Glyph(cp, true);
    for (int gy = 0; gy < g.height; ++gy) {
      for (int gx = 0; gx < g.width; ++gx) {
        uint8_t cov = g.coverage[static_cast<size_t>(gy) * g.width + gx];
        if (cov) Blend(s, penX + g.originX + gx, baseY - g.originY + gy, c, cov / 255.0f);
      }
    }
    penX += g.advance;
  }
  return width;
}

void DrawTextOutlined(Surface& s, const std::string& utf8, Font font, int px, float x, float cy,
                      Argb fill, Argb outline, float outlineWidth) {
  // The mask starts transparent and gets white text, so its alpha is the glyph coverage. It has
  // the surface's size and the same text arguments, which keeps halo and fill aligned.
  Surface mask(s.Width(), s.Height(), 0);
  DrawText(mask, utf8, font, px, x, cy, 0xFFFFFFFF, Align::Centre, true);
  int r = static_cast<int>(std::ceil(outlineWidth));
  for (int y = 0; y < s.Height(); ++y) {
    for (int x2 = 0; x2 < s.Width(); ++x2) {
      uint32_t best = 0;
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          // Limits the spread to a disc. For outlineWidth 1 the limit is 1.5, so the four direct
          // neighbours count and the diagonals, at 2, do not.
          if (dx * dx + dy * dy > outlineWidth * outlineWidth + 0.5f) continue;
          best = std::max(best, gfx::AlphaOf(mask.At(x2 + dx, y + dy)));
        }
      }
      if (best) Blend(s, x2, y, outline, best / 255.0f);
    }
  }
  // The fill goes last because the halo also covers the glyphs' interior.
  DrawText(s, utf8, font, px, x, cy, fill, Align::Centre, true);
}

}  // namespace skingen

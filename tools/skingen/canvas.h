// Anti-aliased drawing for the generated art: shapes by signed distance (coverage from the
// distance of each pixel centre to the outline), gradients, wood grain, soft shadows and
// text from the installed CJK fonts. Everything is deterministic: no clock, no global seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"

namespace skingen {

using platform::gfx::Argb;
using platform::gfx::Surface;

struct Pt {
  float x = 0;
  float y = 0;
};

// Source-over blend of `c` with extra coverage 0..1.
void Blend(Surface& s, int x, int y, Argb c, float coverage = 1.0f);
Argb Mix(Argb a, Argb b, float t);  // t = 0 gives a, 1 gives b (alpha too)
Argb WithAlpha(Argb c, uint32_t alpha);

void FillCircle(Surface& s, float cx, float cy, float r, Argb c);
// Radial shading: `centre` at a point up-left of the middle, `edge` at the rim.
void FillCircleShaded(Surface& s, float cx, float cy, float r, Argb centre, Argb edge);
void StrokeCircle(Surface& s, float cx, float cy, float r, float width, Argb c);
// A blurred ellipse (shadows): full `c` inside, fading over `feather` pixels.
void SoftEllipse(Surface& s, float cx, float cy, float rx, float ry, float feather, Argb c);

// Rounded rectangle with a vertical gradient from `top` to `bottom`.
void FillRoundRect(Surface& s, float x, float y, float w, float h, float radius, Argb top,
                   Argb bottom);
void StrokeRoundRect(Surface& s, float x, float y, float w, float h, float radius, float width,
                     Argb c);
// Thick line with round caps.
void Line(Surface& s, float x1, float y1, float x2, float y2, float width, Argb c);
// Filled polygon (any simple outline), anti-aliased by 4x4 supersampling.
void FillPolygon(Surface& s, const std::vector<Pt>& pts, Argb c);

// Wood: base colour with fine grain lines and slow rings; `seed` picks the pattern.
void WoodFill(Surface& s, int x, int y, int w, int h, Argb base, uint32_t seed);
// A very light paper/fabric texture over the rectangle.
void Speckle(Surface& s, int x, int y, int w, int h, float strength, uint32_t seed);

enum class Font { Song, Kai };
enum class Align { Left, Centre, Right };

// Text (UTF-8) with its cell's vertical middle at `cy`; px is the em size. Returns the width.
int DrawText(Surface& s, const std::string& utf8, Font font, int px, float x, float cy, Argb c,
             Align align = Align::Centre, bool bold = false);
int TextWidth(const std::string& utf8, Font font, int px, bool bold = false);
// Text with a 1-px darker outline halo, for banners.
void DrawTextOutlined(Surface& s, const std::string& utf8, Font font, int px, float x, float cy,
                      Argb fill, Argb outline, float outlineWidth);

// Deterministic small random numbers (xorshift).
class Rng {
 public:
  explicit Rng(uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / 16777216.0f; }

 private:
  uint32_t m_State;
};

}  // namespace skingen

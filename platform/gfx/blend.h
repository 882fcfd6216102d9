// Per-pixel colour arithmetic shared by the rasterizer and the GDI blits. All of it is exact
// integer math, so pictures are the same on every machine.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gfx/surface.h"

namespace platform::gfx {

// round(x / 255) for 0 <= x <= 255 * 255 + 255.
constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Colour stage: texel with vertex colour.
constexpr Argb ModulateColor(Argb t, Argb c) {
  return MakeArgb(Div255(AlphaOf(t) * AlphaOf(c)), Div255(RedOf(t) * RedOf(c)),
                  Div255(GreenOf(t) * GreenOf(c)), Div255(BlueOf(t) * BlueOf(c)));
}
constexpr Argb AddColor(Argb t, Argb c) {
  return MakeArgb(Div255(AlphaOf(t) * AlphaOf(c)), std::min(255u, RedOf(t) + RedOf(c)),
                  std::min(255u, GreenOf(t) + GreenOf(c)), std::min(255u, BlueOf(t) + BlueOf(c)));
}

// Destination alpha after drawing a pixel of alpha a over it: a + d * (1 - a), so an opaque
// frame stays opaque whatever is drawn on it.
constexpr uint32_t OverAlpha(uint32_t a, uint32_t d) { return a + Div255(d * (255 - a)); }

// Alpha stage: dst = src * a + dst * (1 - a).
constexpr Argb AlphaBlend(Argb s, Argb d) {
  uint32_t a = AlphaOf(s);
  if (a == 255) return s;
  if (a == 0) return d;
  uint32_t na = 255 - a;
  return MakeArgb(OverAlpha(a, AlphaOf(d)), Div255(RedOf(s) * a + RedOf(d) * na),
                  Div255(GreenOf(s) * a + GreenOf(d) * na), Div255(BlueOf(s) * a + BlueOf(d) * na));
}

// Alpha stage: dst = src * a + dst, clamped.
constexpr Argb AlphaAdd(Argb s, Argb d) {
  uint32_t a = AlphaOf(s);
  if (a == 0) return d;
  return MakeArgb(OverAlpha(a, AlphaOf(d)), std::min(255u, RedOf(d) + Div255(RedOf(s) * a)),
                  std::min(255u, GreenOf(d) + Div255(GreenOf(s) * a)),
                  std::min(255u, BlueOf(d) + Div255(BlueOf(s) * a)));
}

}  // namespace platform::gfx

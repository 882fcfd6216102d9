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

// The four channels of a pixel 16 bits apart in one word (alpha, green, red, blue from the
// top), and back: a blend then works on all four at once.
constexpr uint64_t SpreadChannels(Argb p) {
  return (static_cast<uint64_t>(p) | static_cast<uint64_t>(p) << 24) & 0x00FF00FF00FF00FFull;
}
constexpr Argb PackChannels(uint64_t w) {
  return static_cast<Argb>((w & 0x00FF00FFu) | ((w >> 24) & 0xFF00FF00u));
}

// Alpha stage: dst = src * a + dst * (1 - a); the alpha is OverAlpha. Every channel is
// Div255(s * a + d * (255 - a)), the alpha's with s = 255, each field at most 65407, so the
// four never carry into each other.
constexpr Argb AlphaBlend(Argb s, Argb d) {
  uint32_t a = AlphaOf(s);
  if (a == 255) return s;
  if (a == 0) return d;
  uint64_t x = SpreadChannels(s | 0xFF000000u) * a + SpreadChannels(d) * (255 - a) + 0x0080008000800080ull;
  x = ((x + ((x >> 8) & 0x00FF00FF00FF00FFull)) >> 8) & 0x00FF00FF00FF00FFull;
  return PackChannels(x);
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

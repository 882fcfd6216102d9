/*
 * Both blits pass a per-row loop to one shared clipping routine. It trims the wanted rectangle to
 * the source, then the target to the clip and the destination, and shifts the opposite side to
 * match, so the row loops index pixels without bounds checks.
 */
#include "platform/gfx/surface_blit.h"

#include "platform/gfx/blend.h"

namespace platform::gfx {
namespace {

// Calls body(dstRow, srcRow, count) for each row of the clipped copy.
template <typename Body>
void ForClipped(Surface& dst, int x, int y, const Surface& src, PixelRect from, PixelRect clip,
                Body body) {
  PixelRect s = from.Intersect(src.Bounds());
  if (s.Empty()) return;
  int dx = x + (s.left - from.left), dy = y + (s.top - from.top);
  PixelRect d =
      PixelRect{dx, dy, dx + s.Width(), dy + s.Height()}.Intersect(clip.Intersect(dst.Bounds()));
  if (d.Empty()) return;
  // What was cut from the target's left or top is skipped in the source too: x = -1 with s.left =
  // 0 gives d.left = 0 and sx = 1.
  int sx = s.left + (d.left - dx), sy = s.top + (d.top - dy);
  for (int row = 0; row < d.Height(); ++row) {
    body(dst.Row(d.top + row) + d.left, src.Row(sy + row) + sx, d.Width());
  }
}

}  // namespace

void BlitKeyed(Surface& dst, int x, int y, const Surface& src, PixelRect from, Argb key,
               PixelRect clip) {
  const Argb rgb = key & 0xFFFFFF;
  ForClipped(dst, x, y, src, from, clip, [rgb](Argb* d, const Argb* s, int n) {
    for (int i = 0; i < n; ++i) {
      // Copied pixels become opaque whatever alpha the source held.
      if ((s[i] & 0xFFFFFF) != rgb) d[i] = s[i] | 0xFF000000;
    }
  });
}

void BlitBlended(Surface& dst, int x, int y, const Surface& src, PixelRect from, uint32_t alpha,
                 bool useSourceAlpha, PixelRect clip) {
  if (alpha > 255) alpha = 255;
  ForClipped(dst, x, y, src, from, clip, [alpha, useSourceAlpha](Argb* d, const Argb* s, int n) {
    for (int i = 0; i < n; ++i) {
      uint32_t a = useSourceAlpha ? Div255(AlphaOf(s[i]) * alpha) : alpha;
      d[i] = AlphaBlend((s[i] & 0xFFFFFF) | (a << 24), d[i]);
    }
  });
}

}  // namespace platform::gfx

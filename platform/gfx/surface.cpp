/*
 * Stores pixels in one row-major array and clips every rectangle before touching it, since Row
 * itself checks no bounds.
 */
#include "platform/gfx/surface.h"

#include <algorithm>
#include <cstring>

namespace platform::gfx {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  PixelRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
              std::min(bottom, o.bottom)};
  // Disjoint inputs would otherwise give negative sizes: 0..2 and 5..8 meet as 5..2, width -3.
  if (r.Empty()) return {};
  return r;
}

bool Surface::SizeAllowed(int64_t width, int64_t height) {
  // The limits are checked before the 64-bit product. 4096 x 4096 just fits kMaxPixels; 16384 x
  // 16384 does not.
  return width >= 0 && height >= 0 && width <= kMaxDimension && height <= kMaxDimension &&
         width * height <= kMaxPixels;
}

Surface::Surface(int width, int height, Argb fill) {
  if (!SizeAllowed(width, height)) return;
  m_Width = width;
  m_Height = height;
  m_Pixels.assign(static_cast<size_t>(width) * height, fill);
}

Argb Surface::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
  return Row(y)[x];
}

void Surface::Set(int x, int y, Argb c) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
  Row(y)[x] = c;
}

void Surface::Fill(Argb c) { std::fill(m_Pixels.begin(), m_Pixels.end(), c); }

void Surface::FillRect(const PixelRect& r, Argb c) {
  PixelRect clip = r.Intersect(Bounds());
  for (int y = clip.top; y < clip.bottom; ++y) {
    std::fill(Row(y) + clip.left, Row(y) + clip.right, c);
  }
}

void Surface::CopyFrom(const Surface& src, const PixelRect& from, int x, int y) {
  PixelRect s = from.Intersect(src.Bounds());
  if (s.Empty()) return;
  // Shift the destination by whatever the source clip cut off on the left and top.
  int dx = x + (s.left - from.left);
  int dy = y + (s.top - from.top);
  PixelRect d = PixelRect{dx, dy, dx + s.Width(), dy + s.Height()}.Intersect(Bounds());
  if (d.Empty()) return;
  // The reverse shift: if dx is -4, d.left is 0 and reading starts 4 pixels further in.
  int sx = s.left + (d.left - dx);
  int sy = s.top + (d.top - dy);
  // Rows in the order that is safe when a surface copies onto itself.
  bool upward = &src == this && d.top > sy;
  for (int i = 0; i < d.Height(); ++i) {
    int row = upward ? d.Height() - 1 - i : i;
    std::memmove(Row(d.top + row) + d.left, src.Row(sy + row) + sx,
                 static_cast<size_t>(d.Width()) * sizeof(Argb));
  }
}

}  // namespace platform::gfx

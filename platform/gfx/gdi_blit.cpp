// Blits: BitBlt, StretchBlt, TransparentBlt and PatBlt with the raster operations the
// clients use, including monochrome <-> colour conversion:
//   colour source into a monochrome bitmap: a pixel equal to the source DC's background
//   colour becomes 1 (white), every other pixel 0 (black);
//   monochrome source into colour: 0 becomes the destination DC's text colour, 1 its
//   background colour.
// That is what the XOR-AND-XOR transparent blit (mask from a colour key, then SRCINVERT,
// SRCAND with the mask, SRCINVERT) relies on.
#include <algorithm>
#include <cstdint>

#include "platform/diag/diag.h"
#include "platform/gfx/gdi_objects.h"

using namespace platform::gfx;
using namespace platform::gfx::gdi;

namespace {

constexpr DWORD PATINVERT = 0x005A0049;

// Bitwise raster operation on RGB; false for an operation we do not know.
bool ApplyRop(DWORD rop, uint32_t s, uint32_t d, uint32_t& out) {
  switch (rop) {
    case SRCCOPY:
      out = s;
      break;
    case SRCPAINT:
      out = s | d;
      break;
    case SRCAND:
      out = s & d;
      break;
    case SRCINVERT:
      out = s ^ d;
      break;
    case SRCERASE:
      out = s & ~d;
      break;
    case NOTSRCCOPY:
      out = ~s;
      break;
    case NOTSRCERASE:
      out = ~(s | d);
      break;
    default:
      return false;
  }
  out = (out & 0xFFFFFF) | 0xFF000000;
  return true;
}

bool KnownSourceRop(DWORD rop) {
  uint32_t ignored;
  if (ApplyRop(rop, 0, 0, ignored)) return true;
  DRAVO_FIXME("gfx", rop, "BitBlt: raster operation 0x%08X is not built", static_cast<unsigned>(rop));
  return false;
}

struct Mapping {
  int start;  // first destination pixel
  int count;
  int srcStart;
  int srcCount;
  bool mirror;
};

// Coordinates beyond 2^28 mean nothing on any surface; limiting them keeps sums in range.
int Limit(int v) { return std::clamp(v, -(1 << 28), 1 << 28); }

// Normalises negative extents (mirroring) for one axis.
Mapping MakeMapping(int d, int dn, int s, int sn) {
  Mapping m{Limit(d), Limit(dn), Limit(s), Limit(sn), false};
  if (m.count < 0) {
    m.start += m.count;
    m.count = -m.count;
    m.mirror = !m.mirror;
  }
  if (m.srcCount < 0) {
    m.srcStart += m.srcCount;
    m.srcCount = -m.srcCount;
    m.mirror = !m.mirror;
  }
  return m;
}

int SourceIndex(const Mapping& m, int i) {
  int si =
      static_cast<int>((static_cast<int64_t>(2 * i + 1) * m.srcCount) / (2 * int64_t{m.count}));
  if (m.mirror) si = m.srcCount - 1 - si;
  return m.srcStart + si;
}

// The shared body of the source blits. `transparent` < 0: none.
BOOL Blit(HDC dstDc, int x, int y, int w, int h, HDC srcDc, int sx, int sy, int sw, int sh,
          DWORD rop, int64_t transparent) {
  Target dst = Resolve(dstDc);
  Target src = Resolve(srcDc);
  if (!dst || !src || !KnownSourceRop(rop)) return FALSE;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
  Mapping mx = MakeMapping(x, w, sx, sw);
  Mapping my = MakeMapping(y, h, sy, sh);
  // A copy of the source when it is the destination itself, so overlaps read old pixels.
  Surface copy;
  const Surface* from = src.surface;
  if (src.surface == dst.surface) {
    copy = *src.surface;
    from = &copy;
  }
  const COLORREF srcBk = src.dc->state.bkColor;
  const Argb monoZero = ToArgb(dst.dc->state.textColor);
  const Argb monoOne = ToArgb(dst.dc->state.bkColor);
  const Argb srcBkArgb = ToArgb(srcBk);
  int x0 = std::max(mx.start, dst.clip.left), x1 = std::min(mx.start + mx.count, dst.clip.right);
  int y0 = std::max(my.start, dst.clip.top), y1 = std::min(my.start + my.count, dst.clip.bottom);
  for (int py = y0; py < y1; ++py) {
    int syy = SourceIndex(my, py - my.start);
    if (syy < 0 || syy >= from->Height()) continue;
    const Argb* srow = from->Row(syy);
    Argb* drow = dst.surface->Row(py);
    for (int px = x0; px < x1; ++px) {
      int sxx = SourceIndex(mx, px - mx.start);
      if (sxx < 0 || sxx >= from->Width()) continue;
      Argb s = srow[sxx] | 0xFF000000;
      if (transparent >= 0 && ToColorRef(s) == static_cast<COLORREF>(transparent)) continue;
      if (src.mono && !dst.mono) {
        s = (s & 0xFFFFFF) ? monoOne : monoZero;
      } else if (!src.mono && dst.mono) {
        s = s == srcBkArgb ? 0xFFFFFFFF : 0xFF000000;
      }
      uint32_t out;
      ApplyRop(rop, s, drow[px], out);
      drow[px] = out;
    }
  }
  Finish(dst);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY ||
      rop == PATINVERT) {
    return PatBlt(dst, x, y, width, height, rop);
  }
  if (width < 0 || height < 0) return FALSE;
  return Blit(dst, x, y, width, height, src, sx, sy, width, height, rop, -1);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw,
                int sh, DWORD rop) {
  return Blit(dst, x, y, width, height, src, sx, sy, sw, sh, rop, -1);
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw,
                    int sh, UINT transparent) {
  if (width < 0 || height < 0 || sw < 0 || sh < 0) return FALSE;
  return Blit(dst, x, y, width, height, src, sx, sy, sw, sh, SRCCOPY, transparent & 0xFFFFFF);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  Target t = Resolve(hdc);
  if (!t) return FALSE;
  Mapping mx = MakeMapping(x, width, 0, 1), my = MakeMapping(y, height, 0, 1);
  PixelRect r =
      PixelRect{mx.start, my.start, mx.start + mx.count, my.start + my.count}.Intersect(t.clip);
  const BrushObject& brush = *t.dc->state.brush;
  Argb pattern = t.mono ? ToMono(brush.color) : ToArgb(brush.color);
  if ((rop == PATCOPY || rop == PATINVERT) && brush.hollow) return TRUE;
  for (int py = r.top; py < r.bottom; ++py) {
    Argb* row = t.surface->Row(py);
    for (int px = r.left; px < r.right; ++px) {
      switch (rop) {
        case BLACKNESS:
          row[px] = 0xFF000000;
          break;
        case WHITENESS:
          row[px] = 0xFFFFFFFF;
          break;
        case DSTINVERT:
          row[px] = ~row[px] | 0xFF000000;
          break;
        case PATCOPY:
          row[px] = pattern;
          break;
        case PATINVERT:
          row[px] = (row[px] ^ pattern) | 0xFF000000;
          break;
        default:
          DRAVO_FIXME("gfx", rop, "PatBlt: raster operation 0x%08X is not built",
                      static_cast<unsigned>(rop));
          return FALSE;
      }
    }
  }
  Finish(t);
  return TRUE;
}

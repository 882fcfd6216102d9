/*
 * Serves text from a glyph face in three ways: one glyph copied out in the Windows outline
 * formats, the extent of a text, and a run blended onto a surface. Measuring and drawing both
 * split the text with CodePoints and add up advances. Coverage is read as one byte per pixel with
 * no padding between rows.
 */
#include "platform/gfx/glyph_text.h"

#include <cstring>

#include "platform/gfx/blend.h"
#include "platform/text/gbk.h"

namespace platform::gfx {

// Joins a high and a low surrogate into one character: D83D DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600.
std::u32string CodePoints(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

DWORD GlyphOutline(GlyphFace& face, UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD size,
                   void* buffer) {
  if (format != GGO_METRICS && format != GGO_BITMAP && format != GGO_GRAY8_BITMAP) {
    return GDI_ERROR;
  }
  const GlyphImage& g = face.Glyph(ch, format == GGO_GRAY8_BITMAP);
  bool blank = g.width == 0 || g.height == 0;
  // Metrics are filled before the size checks, so a call that only asks for the size gets them
  // too.
  if (metrics) {
    metrics->gmBlackBoxX = blank ? 1 : static_cast<UINT>(g.width);
    metrics->gmBlackBoxY = blank ? 1 : static_cast<UINT>(g.height);
    metrics->gmptGlyphOrigin = {g.originX, blank ? 0 : g.originY};
    metrics->gmCellIncX = static_cast<short>(g.advance);
    metrics->gmCellIncY = 0;
  }
  if (format == GGO_METRICS) return 0;
  if (blank) return 0;
  // A width of 5 gives 4 bytes per row in the bitmap format and 8 in the grey one.
  size_t stride = format == GGO_BITMAP ? ((static_cast<size_t>(g.width) + 31) / 32) * 4
                                       : (static_cast<size_t>(g.width) + 3) & ~size_t{3};
  size_t needed = stride * static_cast<size_t>(g.height);
  if (!buffer || size == 0) return static_cast<DWORD>(needed);
  if (size < needed) return GDI_ERROR;
  auto* out = static_cast<uint8_t*>(buffer);
  // Bits are ORed in and padding is not written below, so the buffer must start at zero.
  std::memset(out, 0, needed);
  for (int y = 0; y < g.height; ++y) {
    const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y) * g.width;
    uint8_t* row = out + stride * static_cast<size_t>(y);
    for (int x = 0; x < g.width; ++x) {
      if (format == GGO_BITMAP) {
        // The leftmost pixel is the highest bit: x = 10 lands in byte 1 as 0x20.
        if (cov[x] >= 128) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      } else {
        row[x] = static_cast<uint8_t>((cov[x] * 64 + 127) / 255);
      }
    }
  }
  return static_cast<DWORD>(needed);
}

TextExtent MeasureText(GlyphFace& face, std::u16string_view text) {
  TextExtent e;
  e.cy = face.Metrics().height;
  for (char32_t c : CodePoints(text)) e.cx += face.Glyph(c, false).advance;
  return e;
}

TextExtent MeasureGbkText(GlyphFace& face, std::string_view gbk) {
  return MeasureText(face, platform::text::GbkToUtf16(gbk));
}

int DrawGlyphRun(Surface& dst, GlyphFace& face, int x, int y, std::u16string_view text, Argb color,
                 const PixelRect& clip, bool antialias) {
  // Cutting the clip to the surface keeps the row and column writes in bounds, however large the
  // caller's clip is.
  PixelRect area = clip.Intersect(dst.Bounds());
  int baseline = y + face.Metrics().ascent;
  int pen = x;
  Argb rgb = color & 0x00FFFFFF;
  for (char32_t c : CodePoints(text)) {
    const GlyphImage& g = face.Glyph(c, antialias);
    int left = pen + g.originX;
    int top = baseline - g.originY;
    for (int gy = 0; gy < g.height; ++gy) {
      int py = top + gy;
      if (py < area.top || py >= area.bottom) continue;
      Argb* row = dst.Row(py);
      const uint8_t* cov = g.coverage.data() + static_cast<size_t>(gy) * g.width;
      for (int gx = 0; gx < g.width; ++gx) {
        int px = left + gx;
        if (px < area.left || px >= area.right || cov[gx] == 0) continue;
        // Coverage takes the place of the colour's alpha; zero coverage was skipped above.
        row[px] = AlphaBlend(rgb | (static_cast<Argb>(cov[gx]) << 24), row[px]);
      }
    }
    pen += g.advance;
  }
  return pen - x;
}

}  // namespace platform::gfx

// Text with a glyph face: the Windows glyph-outline service (metrics, 1-bit and 65-level
// bitmaps), measuring, and drawing a run of characters onto a surface.
#pragma once

#include <string_view>

#include "platform/gfx/glyph_face.h"
#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

// GetGlyphOutline formats.
constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_BITMAP = 1;
constexpr UINT GGO_GRAY8_BITMAP = 6;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;  // x: box left of the pen; y: box top above the baseline
  short gmCellIncX;
  short gmCellIncY;
};
struct FIXED {
  WORD fract;
  short value;
};
struct MAT2 {
  FIXED eM11;
  FIXED eM12;
  FIXED eM21;
  FIXED eM22;
};
using LPGLYPHMETRICS = GLYPHMETRICS*;

namespace platform::gfx {

// GetGlyphOutline on a face. GGO_BITMAP: one bit per pixel, rows padded to 4 bytes;
// GGO_GRAY8_BITMAP: one byte per pixel with levels 0..64, rows padded to 4 bytes;
// GGO_METRICS: metrics only. Without a buffer (or with size 0) returns the bytes needed;
// with a buffer too small, or an unknown format, GDI_ERROR. A blank glyph has a 1 x 1 box
// and needs 0 bytes.
DWORD GlyphOutline(GlyphFace& face, UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD size,
                   void* buffer);

struct TextExtent {
  int cx = 0;
  int cy = 0;
};

// Width: the sum of the advances (no kerning); height: the font's cell height.
TextExtent MeasureText(GlyphFace& face, std::u16string_view text);
TextExtent MeasureGbkText(GlyphFace& face, std::string_view gbk);

// Draws a single line with the top of its cell at y, the pen starting at x; coverage blends
// `color` (its alpha is ignored) over the surface inside `clip`. Returns the pen advance.
int DrawGlyphRun(Surface& dst, GlyphFace& face, int x, int y, std::u16string_view text, Argb color,
                 const PixelRect& clip, bool antialias = false);

// UTF-16 code units to code points (unpaired surrogates pass through as they are).
std::u32string CodePoints(std::u16string_view text);

}  // namespace platform::gfx

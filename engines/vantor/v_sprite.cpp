/*
 * Draws sprites onto their graph's render target and text onto the sprite itself, pixel by pixel
 * in memory. The public draw calls are thin: each hands Blit an Op, and Blit finds the target,
 * records the call, clips, then combines source and target. What a sprite stores depends on its
 * colour mode, which ForMode applies for SetPixels and Fill. Code that writes through Pixels()
 * goes round that step and must keep to the mode itself.
 */
#include "engines/vantor/v_sprite.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engines/vantor/v_graph.h"
#include "engines/vantor/vantor_testing.h"
#include "platform/gfx/blend.h"
#include "platform/gfx/glyph_text.h"
#include "platform/text/gbk.h"

using platform::gfx::AlphaBlend;
using platform::gfx::AlphaOf;
using platform::gfx::Argb;
using platform::gfx::Div255;
using platform::gfx::PixelRect;
using platform::gfx::Surface;

// The order is tied to the names table in OpName, which is indexed by these values; a new form
// needs its entry at the same place in both.
enum class VSprite::Op { Copy, SourceAlpha, Mask, Keyed, KeyedAlpha };

namespace {

const char* OpName(int op) {
  static const char* const names[] = {"Draw", "Draw_alpha", "Draw_alpha_mask", "Draw_ck",
                                      "Draw_alpha_ck"};
  return names[op];
}

Surface ForMode(Surface pixels, int colourMode) {
  for (int y = 0; y < pixels.Height(); ++y) {
    Argb* row = pixels.Row(y);
    for (int x = 0; x < pixels.Width(); ++x) {
      if (colourMode == VCOLOR_RGB) row[x] |= 0xFF000000u;
      if (colourMode == VCOLOR_ALPHA8) row[x] &= 0xFF000000u;
    }
  }
  return pixels;
}

}  // namespace

// An RGB sprite starts opaque black, the other modes start as all zeros. The source rectangle is
// set in the body because it needs the size of m_Pixels.
VSprite::VSprite(VGraph* graph, int width, int height, int colourMode, DWORD flags)
    : m_pGraph(graph),
      m_ColourMode(colourMode),
      m_Flags(flags),
      m_Pixels(width, height, colourMode == VCOLOR_RGB ? 0xFF000000u : 0u) {
  ResetSrcRect();
}

// The new picture may differ in size, so an earlier SetSrcRect is dropped and has to be made
// again.
void VSprite::SetPixels(Surface pixels) {
  m_Pixels = ForMode(std::move(pixels), m_ColourMode);
  ResetSrcRect();
}

// Each edge is clamped by itself: (1, 0, 99, 5) on a 4 x 1 sprite becomes (1, 0, 4, 1). This keeps
// Blit's reads inside the picture.
void VSprite::SetSrcRect(int left, int top, int right, int bottom) {
  m_Src = {std::clamp(left, 0, GetWidth()), std::clamp(top, 0, GetHeight()),
           std::clamp(right, 0, GetWidth()), std::clamp(bottom, 0, GetHeight())};
}

void VSprite::ResetSrcRect() { m_Src = {0, 0, GetWidth(), GetHeight()}; }

// A 1 x 1 surface takes the colour through the same mode rule as whole pictures: 0x80FFFFFF on a
// VCOLOR_ALPHA8 sprite fills with 0x80000000.
void VSprite::Fill(Argb colour) { m_Pixels.Fill(ForMode(Surface(1, 1, colour), m_ColourMode).At(0, 0)); }

void VSprite::Draw(int x, int y) { Blit(Op::Copy, x, y, 255, nullptr); }
void VSprite::Draw_alpha(int x, int y) { Blit(Op::SourceAlpha, x, y, 255, nullptr); }
void VSprite::Draw_alpha(int x, int y, const VSprite* mask) { Blit(Op::Mask, x, y, 255, mask); }
void VSprite::Draw_ck(int x, int y) { Blit(Op::Keyed, x, y, 255, nullptr); }
void VSprite::Draw_alpha_ck(int x, int y, uint8_t alpha) {
  Blit(Op::KeyedAlpha, x, y, alpha, nullptr);
}

void VSprite::Blit(Op op, int x, int y, uint8_t alpha, const VSprite* mask) {
  if (!m_pGraph) return;
  VSprite* target = m_pGraph->GetRenderTarget();
  // Drawing onto itself would read pixels the same call had already overwritten, so it does
  // nothing, and it is not recorded either.
  if (!target || target == this) return;
  if (op == Op::Mask && (!mask || mask->GetWidth() != GetWidth() || mask->GetHeight() != GetHeight())) {
    vantor::Log("VSprite::Draw_alpha: mask missing or not of the sprite's size (" + m_Name + ")");
    return;
  }
  // Recorded before clipping, so a draw wholly off the target is still logged. The alpha field is
  // -1 for the forms that take no constant alpha.
  if (vantor::testing::DrawLogOn()) {
    vantor::testing::Record({OpName(static_cast<int>(op)), m_Name, target->GetName(), x, y, m_Src,
                             op == Op::KeyedAlpha ? alpha : -1, 0, {}});
  }
  // The key counts only for the two keyed forms and only with the flag; Draw and Draw_alpha treat
  // key pixels like others.
  const bool keyed = (m_Flags & VSPR_COLORKEY) != 0 && (op == Op::Keyed || op == Op::KeyedAlpha);
  const PixelRect from{m_Src.left, m_Src.top, m_Src.right, m_Src.bottom};
  const PixelRect clip = m_pGraph->ClipFor(target);
  Surface& dst = target->m_Pixels;
  // The destination rectangle, clipped; (sx, sy) the matching source corner.
  const PixelRect d = PixelRect{x, y, x + from.Width(), y + from.Height()}.Intersect(clip);
  if (d.Empty()) return;
  // What clipping cut off on the left and top is skipped in the source too. Draw(-2, 0) of a
  // 4-wide sprite has d.left 0, so sx = 0 + (0 + 2) = 2 and source pixels 2 and 3 land at x 0 and
  // 1.
  const int sx = from.left + (d.left - x), sy = from.top + (d.top - y);
  for (int row = 0; row < d.Height(); ++row) {
    Argb* out = dst.Row(d.top + row) + d.left;
    const Argb* in = m_Pixels.Row(sy + row) + sx;
    // The mask is read at the sprite's own source coordinates, which is why Blit insists on equal
    // sizes.
    const Argb* m = op == Op::Mask ? mask->m_Pixels.Row(sy + row) + sx : nullptr;
    for (int i = 0; i < d.Width(); ++i) {
      const Argb s = in[i];
      // The top byte is masked off, so a key pixel is left out whatever its alpha.
      if (keyed && (s & 0xFFFFFF) == kVantorKey) continue;
      switch (op) {
        case Op::Copy:
        case Op::Keyed:
          out[i] = s | 0xFF000000u;
          break;
        case Op::SourceAlpha:
          out[i] = AlphaBlend(s, out[i]);
          break;
        case Op::Mask:
          // The mask's alpha replaces the sprite's own rather than scaling it, so a pixel with
          // alpha 0 can still show in full.
          out[i] = AlphaBlend((s & 0xFFFFFF) | (m[i] & 0xFF000000u), out[i]);
          break;
        case Op::KeyedAlpha:
          out[i] = AlphaBlend((s & 0xFFFFFF) | (static_cast<Argb>(alpha) << 24), out[i]);
          break;
      }
    }
  }
}

void VSprite::Printf(int size, int x, int y, DWORD colour, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf returns the length the text wanted, not what it wrote: for 1500 bytes the buffer
  // holds 1023 and the terminator, so n is capped before it is used as a length.
  const std::string text(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
  if (vantor::testing::DrawLogOn()) {
    vantor::testing::Record({"Printf", m_Name, m_Name, x, y, {}, -1, colour, text});
  }
  // This check comes after the record, so text of a size outside 1 to 256 is logged but not drawn.
  if (size <= 0 || size > 256) return;
  auto face = platform::gfx::OpenGlyphFace({"宋体", size, 400, false});
  if (!face) return;
  const PixelRect clip = m_pGraph ? m_pGraph->ClipFor(this) : m_Pixels.Bounds();
  platform::gfx::DrawGlyphRun(m_Pixels, *face, x, y, platform::text::GbkToUtf16(text),
                              0xFF000000u | (colour & 0xFFFFFFu), clip);
}

void VSprite::_BuildAlpha(const VSprite* frame, uint8_t alpha) {
  if (!frame || frame->GetWidth() != GetWidth() || frame->GetHeight() != GetHeight()) {
    vantor::Log("VSprite::_BuildAlpha: frame missing or not of the mask's size (" + m_Name + ")");
    return;
  }
  for (int y = 0; y < GetHeight(); ++y) {
    const Argb* in = frame->m_Pixels.Row(y);
    Argb* out = m_Pixels.Row(y);
    for (int x = 0; x < GetWidth(); ++x) {
      // Only the alpha byte is written, as VCOLOR_ALPHA8 keeps it. A frame alpha of 128 with alpha
      // 102 gives 13056 / 255, rounded to 51, so 0x33000000.
      out[x] = static_cast<Argb>(Div255(AlphaOf(in[x]) * alpha)) << 24;
    }
  }
}

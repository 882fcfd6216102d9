/*
 * Turns UTF-16 text into sprites, building each glyph's texture the first time its unit is drawn
 * or measured. Print formats and converts its text, then passes it to Render, which walks the
 * units and gets their textures through BuiltCell and BuildGlyph. Render, MeasureText and
 * CharAtPoint step through the text with the same Advance and spacing values, so drawing,
 * measuring and hit-testing agree. The constructor must have a device context, font and ascent
 * ready before a glyph can be built.
 */
#include "kv2/client/glyph_font.h"

#include <cmath>
#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gfx/glyph_text.h"
#include "platform/text/gbk.h"

namespace {

// The array has 65535 cells, so its last index is 0xFFFE and this unit must be turned away before
// indexing.
constexpr WCHAR kNotACharacter = 0xFFFF;

// Each unit is tested alone, so a CR LF pair counts as two line breaks.
bool IsLineBreak(WCHAR unit) { return unit == 10 || unit == 13; }

// To the nearest whole number, halves to the even neighbour.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The grey levels 0..64 of a GGO_GRAY8_BITMAP as alpha: 4 per level, 255 at the top.
DWORD GrayAlpha(BYTE level) { return level >= 64 ? 255u : 4u * level; }

}  // namespace

GlyphFont::GlyphFont(const char* face, int height, bool bold, bool italic, bool antialias)
    : m_Cells(new GlyphCell[kCellCount]),
      m_Format(antialias ? GGO_GRAY8_BITMAP : GGO_BITMAP),
      m_FontHeight(static_cast<float>(height)),
      hge(hgeCreate(HGE_VERSION)) {
  // With a null window GetDC gives the screen's device context, so the font can be made without an
  // engine window.
  HWND window = hge != nullptr ? hge->System_GetState(HGE_HWND) : nullptr;
  HDC windowDc = GetDC(window);
  m_Dc = CreateCompatibleDC(windowDc);
  ReleaseDC(window, windowDc);
  if (m_Dc == nullptr) return;
  SetMapMode(m_Dc, MM_TEXT);
  SetTextColor(m_Dc, 0xFFFFFF);
  SetBkColor(m_Dc, 0);
  // A negative height asks GDI for the character height rather than the cell height, which would
  // include internal leading.
  m_Font = CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? 1 : 0, 0, 0,
                       DEFAULT_CHARSET, 0, 0, 0, 0, face != nullptr ? face : "");
  if (m_Font == nullptr) return;
  SelectObject(m_Dc, m_Font);
  TEXTMETRICA metrics{};
  if (GetTextMetricsA(m_Dc, &metrics)) m_Ascent = metrics.tmAscent;
  // The sprite is created last, so a non-null m_Sprite also tells Render that the device context
  // and font exist.
  m_Sprite = new hgeSprite(0, 0, 0, 0, 0);
  m_Sprite->SetColor(0xFFFFFFFF);
}

GlyphFont::~GlyphFont() {
  if (hge != nullptr) {
    // The textures are freed while this object still holds its engine reference.
    for (int i = 0; i < kCellCount; ++i) {
      if (m_Cells[i].texture != 0) hge->Texture_Free(m_Cells[i].texture);
    }
  }
  if (m_Font != nullptr) DeleteObject(m_Font);
  if (m_Dc != nullptr) DeleteDC(m_Dc);
  delete m_Sprite;
  if (hge != nullptr) hge->Release();
}

float GlyphFont::Advance(WCHAR unit) const {
  // Height 12 gives 6; 13 gives 6.5, rounded to 6; 15 gives 7.5, rounded to 8.
  return unit < 0x2000 ? static_cast<float>(RoundHalfEven(m_FontHeight / 2.0)) : m_FontHeight;
}

const GlyphCell* GlyphFont::BuiltCell(WCHAR unit) {
  if (unit == kNotACharacter) return nullptr;
  if (m_Cells[unit].texture == 0) BuildGlyph(unit);
  return &m_Cells[unit];
}

void GlyphFont::BuildGlyph(WCHAR unit) {
  if (!IsUsable() || hge == nullptr) return;
  // Each pair is a FIXED with the fraction first, so {0, 1} is 1.0 and the glyph is neither scaled
  // nor turned.
  static const MAT2 kIdentity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  // The first call passes no buffer and only asks for the byte count and metrics; the second
  // fetches the pixels.
  const DWORD size = GetGlyphOutlineW(m_Dc, unit, m_Format, &gm, 0, nullptr, &kIdentity);
  if (size == GDI_ERROR) return;  // retried the next time the unit is met
  const int w = static_cast<int>(gm.gmBlackBoxX), h = static_cast<int>(gm.gmBlackBoxY);
  HTEXTURE texture = hge->Texture_Create(w, h);
  if (texture == 0) return;
  if (size > 0) {
    std::vector<BYTE> bits(size);
    if (GetGlyphOutlineW(m_Dc, unit, m_Format, &gm, size, bits.data(), &kIdentity) == size) {
      DWORD* pixels = hge->Texture_Lock(texture, false);
      if (pixels != nullptr) {
        // The texture can be wider than the glyph, so output rows step by its real width.
        const int pitch = hge->Texture_GetWidth(texture);
        // GDI pads rows to 4 bytes. At width 33 a one-bit row takes 64 / 32 * 4 = 8 bytes; at
        // width 13 a grey row takes 16.
        const int srcPitch = m_Format == GGO_BITMAP ? (w + 31) / 32 * 4 : (w + 3) / 4 * 4;
        for (int y = 0; y < h && static_cast<size_t>((y + 1) * srcPitch) <= bits.size(); ++y) {
          const BYTE* row = bits.data() + static_cast<size_t>(y) * srcPitch;
          DWORD* out = pixels + static_cast<size_t>(y) * pitch;
          for (int x = 0; x < w; ++x) {
            if (m_Format == GGO_BITMAP) {
              // The highest bit is the leftmost pixel: x = 10 reads byte 1 with mask 0x20.
              out[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFFFFFFFFu : 0u;
            } else {
              // Pixels are white and only alpha varies, so the sprite's colour becomes the text
              // colour. Level 32 gives alpha 128.
              out[x] = (GrayAlpha(row[x]) << 24) | 0x00FFFFFFu;
            }
          }
        }
        hge->Texture_Unlock(texture);
      }
    }
  }
  GlyphCell& cell = m_Cells[unit];
  cell.texture = texture;
  cell.width = static_cast<float>(w);
  cell.height = static_cast<float>(h);
  cell.xOffset = static_cast<float>(-gm.gmptGlyphOrigin.x);
  // Render subtracts this offset, which puts the glyph's top at the line top plus ascent minus
  // origin y. With ascent 10 and origin 8 it is -2, so the glyph starts 2 pixels down.
  cell.yOffset = static_cast<float>(gm.gmptGlyphOrigin.y - m_Ascent);
  cell.advance = static_cast<float>(gm.gmCellIncX);
}

void GlyphFont::Print(float x, float y, const char* format, ...) {
  if (format == nullptr) return;
  char buffer[kPrintBufferSize];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // Only a formatting error stops here; cut output returns a count above the buffer size and is
  // still drawn.
  if (n < 0) return;
  std::u16string text = platform::text::GbkToUtf16(buffer);
  Render(x, y, text.c_str());
}

void GlyphFont::Render(float x, float y, const WCHAR* text) {
  if (text == nullptr || m_Sprite == nullptr) return;
  float penX = x, lineY = y;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (IsLineBreak(*p)) {
      penX = x;
      lineY += m_LineSpacing + m_FontHeight;
      continue;
    }
    const GlyphCell* cell = BuiltCell(*p);
    if (cell != nullptr && cell->texture != 0) {
      m_Sprite->SetTexture(cell->texture);
      m_Sprite->SetTextureRect(0, 0, cell->width, cell->height);
      m_Sprite->Render(penX - cell->xOffset, lineY - cell->yOffset);
    }
    // The pen moves on even when no glyph could be drawn, which keeps the layout equal to what
    // MeasureText reports.
    penX += Advance(*p) + m_CharSpacing;
  }
}

void GlyphFont::SetColor(DWORD color, int vertex) {
  if (m_Sprite != nullptr) m_Sprite->SetColor(color, vertex);
}

DWORD GlyphFont::GetColor(int vertex) { return m_Sprite != nullptr ? m_Sprite->GetColor(vertex) : 0; }

SIZE GlyphFont::MeasureText(const WCHAR* text) {
  // The height starts at one line, so null or empty text measures 0 wide and one line high.
  int height = RoundHalfEven(m_FontHeight), width = 0;
  float line = 0;
  if (text != nullptr) {
    for (const WCHAR* p = text; *p != 0; ++p) {
      if (IsLineBreak(*p)) {
        width = std::max(width, RoundHalfEven(line));
        height += RoundHalfEven(m_LineSpacing + m_FontHeight);
        line = 0;
        continue;
      }
      // The cell is not used here; measuring just builds the glyph ahead of drawing.
      BuiltCell(*p);
      line += Advance(*p) + m_CharSpacing;
    }
  }
  width = std::max(width, RoundHalfEven(line));  // the last line counts too
  return SIZE{width, height};
}

WCHAR GlyphFont::CharAtPoint(const WCHAR* text, float x, float y) {
  if (text == nullptr) return 0;
  float penX = 0, lineTop = 0;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (IsLineBreak(*p)) {
      penX = 0;
      lineTop += m_LineSpacing + m_FontHeight;
      continue;
    }
    const float advance = Advance(*p);
    // Left and top edges are excluded, right and bottom included, so a shared edge belongs to the
    // unit on its left. For "ab" at height 12, x = 6 finds 'a' and x = 6.5 finds 'b'. Points in
    // the extra character or line spacing find nothing.
    if (penX < x && x <= penX + advance && lineTop < y && y <= lineTop + m_FontHeight) return *p;
    penX += advance + m_CharSpacing;
  }
  return 0;
}

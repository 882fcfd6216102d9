// Unicode text (Chinese included) in the engine window from a GDI font: each character's
// glyph is rendered once by GetGlyphOutlineW into an engine texture of its own, on first use,
// and afterwards drawn as a sprite in the text colour. The cells are indexed directly by the
// UTF-16 code unit (0 to 0xFFFE) and keep their textures until the font is destroyed.
//
// Layout is by rule, not by the glyph's own increment: units below U+2000 advance half the
// font height (rounded half to even), the others the full height.
#pragma once

#include <memory>

#include "engines/hge/hge.h"
#include "engines/hge/hge_sprite.h"
#include "platform/gfx/gdi.h"

struct GlyphCell {
  HTEXTURE texture = 0;  // 0: not built yet
  float width = 0, height = 0;
  float xOffset = 0;  // minus the glyph origin's x
  float yOffset = 0;  // the glyph origin's y minus the font ascent
  float advance = 0;  // the glyph's own increment (kept, not used for layout)
};
static_assert(sizeof(GlyphCell) == 24);

class GlyphFont final {
 public:
  static constexpr int kCellCount = 65535;
  static constexpr int kPrintBufferSize = 10240;

  // `face` is GBK. A font without a device context or GDI font exists but draws nothing.
  GlyphFont(const char* face, int height, bool bold, bool italic, bool antialias);
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  // Formats (vsnprintf into 10240 bytes; longer output is cut), converts from GBK and draws.
  // Foreign text goes in as Print(x, y, "%s", text), never as the format.
  virtual void Print(float x, float y, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // LF or CR starts the next line at x, one font height plus the line spacing lower.
  virtual void Render(float x, float y, const WCHAR* text);
  // `vertex` -1: all four corners.
  virtual void SetColor(DWORD color, int vertex = -1);
  virtual DWORD GetColor(int vertex = 0);
  // Width of the widest line (the last one included) and the height of all lines.
  virtual SIZE MeasureText(const WCHAR* text);
  // The unit whose cell holds the point (relative to the text origin), 0 for none.
  virtual WCHAR CharAtPoint(const WCHAR* text, float x, float y);
  virtual void SetCharSpacing(float spacing) { m_CharSpacing = spacing; }
  virtual void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
  virtual float GetCharSpacing() { return m_CharSpacing; }
  virtual float GetLineSpacing() { return m_LineSpacing; }
  virtual float GetFontHeight() { return m_FontHeight; }

  // Has a device context and a GDI font.
  bool IsUsable() const { return m_Dc != nullptr && m_Font != nullptr; }
  // The cell of a unit as it stands (not built by asking); for tests and tools.
  const GlyphCell& Cell(WCHAR unit) const { return m_Cells[unit < kCellCount ? unit : 0]; }

 private:
  // The cell of `unit`, built when needed; null for the unit 0xFFFF.
  const GlyphCell* BuiltCell(WCHAR unit);
  void BuildGlyph(WCHAR unit);
  float Advance(WCHAR unit) const;

  std::unique_ptr<GlyphCell[]> m_Cells;
  UINT m_Format;
  int m_Ascent = 0;
  float m_FontHeight;
  float m_CharSpacing = 0;
  float m_LineSpacing = 0;
  HGE* hge;
  HDC m_Dc = nullptr;
  HFONT m_Font = nullptr;
  hgeSprite* m_Sprite = nullptr;
};

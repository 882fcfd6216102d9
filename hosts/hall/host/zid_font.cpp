/*
 * Owns one GDI font and draws GBK text with it: CreateFontW has to succeed before DrawTextW draws
 * anything.
 */
#include "hosts/hall/host/zid_font.h"

#include <cstring>

#include "platform/gfx/gdi.h"
#include "platform/text/gbk.h"
#include "platform/ui/gdi_classes.h"

namespace ZID {

ZIDFont::~ZIDFont() {
  if (m_hFont) DeleteObject(m_hFont);
}

BOOL ZIDFont::CreateFontW() { return CreateFontW(GBK_TEXT("宋体").c_str(), 12, FALSE, 0); }

BOOL ZIDFont::CreateFontW(const char* gbkFace, int size, BOOL bold, COLORREF colour) {
  // Checked before the old font is deleted, so refused arguments leave the current font in use.
  if (!gbkFace || size <= 0 || size > 200) return FALSE;
  if (m_hFont) DeleteObject(m_hFont);
  // The negative height asks for a character height of `size` pixels, not a cell height.
  m_hFont = CreateFontA(-size, 0, 0, 0, bold ? 700 : 400, 0, 0, 0, 0, 0, 0, 0, 0, gbkFace);
  m_Colour = colour;
  return m_hFont != nullptr;
}

void ZIDFont::DrawTextW(CDC* dc, const char* gbkText, int x, int y, COLORREF colour) {
  if (!dc || !gbkText || !m_hFont) return;
  HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), m_hFont);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(colour);
  // The length counts bytes: two Chinese characters in GBK are 4.
  dc->TextOut(x, y, gbkText, static_cast<int>(std::strlen(gbkText)));
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  ::SelectObject(dc->GetSafeHdc(), old);
}

}  // namespace ZID

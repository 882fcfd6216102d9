/*
 * Draws the window text over whatever already lies beneath the control, filling no background of
 * its own.
 */
#include "tolvic/controls/transparent_static.h"

#include "platform/ui/gdi_classes.h"

namespace tolvic {

IMPLEMENT_DYNAMIC(CTransparentStatic, CStatic)

void CTransparentStatic::OnPaint() {
  CPaintDC dc(this);
  RECT r{};
  GetClientRect(&r);
  CString text;
  GetWindowText(text);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_TextColor);
  dc.DrawText(text, &r, DT_WORDBREAK);
  // The font comes from WM_GETFONT and is only borrowed, so it is deselected here and not deleted.
  if (oldFont != nullptr) dc.SelectObject(oldFont);
}

BEGIN_MESSAGE_MAP(CTransparentStatic, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace tolvic

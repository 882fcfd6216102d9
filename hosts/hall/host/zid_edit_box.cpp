/*
 * Paints an edit control in a theme colour: SetThemeColor keeps the colour with a matching brush,
 * and CtlColor answers the reflected colour request from the two.
 */
#include "hosts/hall/host/zid_edit_box.h"

#include "platform/gfx/gdi.h"
#include "platform/ui/gdi_classes.h"

namespace ZID {

BEGIN_MESSAGE_MAP(ZIDEditBox, CEdit)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

ZIDEditBox::~ZIDEditBox() {
  if (m_hBrush) DeleteObject(m_hBrush);
}

void ZIDEditBox::SetThemeColor(COLORREF colour) {
  m_Colour = colour;
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = CreateSolidBrush(colour);
  if (m_hWnd) Invalidate();
}

HBRUSH ZIDEditBox::CtlColor(CDC* dc, UINT) {
  // Without a brush from SetThemeColor no colours are set.
  if (!m_hBrush) return nullptr;
  dc->SetBkColor(m_Colour);
  // Light text on a dark theme, dark text on a light one.
  const int luma = (GetRValue(m_Colour) * 3 + GetGValue(m_Colour) * 6 + GetBValue(m_Colour)) / 10;
  // 0x3C3C24 gives (36 * 3 + 60 * 6 + 60) / 10 = 52, hence white text; 0xFFFFFF gives 255, hence
  // black.
  dc->SetTextColor(luma < 128 ? 0xFFFFFF : 0x000000);
  return m_hBrush;
}

}  // namespace ZID

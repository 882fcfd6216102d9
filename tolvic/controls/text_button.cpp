/*
 * Paints an etched group frame by hand. The caption, padded with a blank on each side, is measured
 * first, because its width decides the gap in the top line. Shadow and highlight strokes follow,
 * and the text is drawn last into the gap.
 */
#include "tolvic/controls/text_button.h"

#include "platform/ui/gdi_classes.h"

namespace tolvic {

void CTextButton::OnPaint() {
  CPaintDC dc(this);
  const int saved = dc.SaveDC();
  RECT r{};
  GetWindowRect(&r);
  ScreenToClient(&r);

  CString text;
  GetWindowText(text);
  CString caption;
  caption.Format(" %s ", text.GetString());
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
  const CSize size = dc.GetTextExtent(caption);
  // A caption 12 pixels wide and 12 high, with r at 0,0, gives a gap from 10 to 22 and y = 6.
  const int textStart = r.left + 10, textEnd = textStart + size.cx, y = r.top + size.cy / 2;

  CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen* oldPen = dc.SelectObject(&shadow);
  dc.MoveTo(textStart, y);
  dc.LineTo(r.left, y);
  dc.LineTo(r.left, r.bottom - 1);
  dc.LineTo(r.right - 1, r.bottom - 1);
  dc.LineTo(r.right - 1, y);
  dc.LineTo(textEnd, y);
  dc.SelectObject(&highlight);
  dc.MoveTo(textStart, y + 1);
  dc.LineTo(r.left + 1, y + 1);
  dc.LineTo(r.left + 1, r.bottom - 1);
  // This stroke lies one pixel outside the client area, as the frame always drew it.
  dc.MoveTo(r.left, r.bottom);
  dc.LineTo(r.right, r.bottom);
  dc.LineTo(r.right, y - 1);
  dc.MoveTo(r.right - 2, y + 1);
  dc.LineTo(textEnd, y + 1);

  dc.SetBkMode(TRANSPARENT);
  // The rectangle has no height: DT_VCENTER centres the text on y, and DT_NOCLIP lets it show
  // above and below.
  RECT textRect{textStart, y, textEnd, y};
  dc.DrawText(caption, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);

  // The pens are destroyed before dc, so neither may still be selected in it.
  dc.SelectObject(oldPen);
  if (oldFont != nullptr) dc.SelectObject(oldFont);
  dc.RestoreDC(saved);
}

BEGIN_MESSAGE_MAP(CTextButton, CButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace tolvic

// CImageButton: a push button drawn only from four bitmaps of the resource module, one per
// look (normal, hover, pressed, disabled). The hover look needs the mouse: the button takes
// the capture in its hit test and while the pointer is over it, and lets it go when the
// pointer leaves. A look without a bitmap (negative id) shows the normal bitmap.
#pragma once

#include "platform/ui/controls.h"

namespace tolvic {

class CImageButton : public CButton {
 public:
  enum Look { kNormal, kHover, kPressed, kDisabled };

  CImageButton();

  // Ids in the order normal, hover, pressed, disabled, then the cursor (negative: the arrow).
  // Nothing happens when normal or hover is negative. Otherwise the button takes the normal
  // bitmap's size (its top-left corner stays) and shows the normal look.
  void LoadImages(int normal, int hover, int pressed, int disabled, int cursor);

  Look GetLook() const { return m_Look; }
  // The bitmap the current look draws.
  int CurrentImageId() const;

 protected:
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

  LRESULT OnNcHitTest(CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnCaptureChanged(CWnd* wnd);
  void OnPaint();
  void OnEnable(BOOL enable);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  void Draw();
  void SetLook(Look look);

  int m_Normal = -1;
  int m_Hover = -1;
  int m_Pressed = -1;
  int m_Disabled = -1;
  HINSTANCE m_hResource;
  HCURSOR m_hCursor = nullptr;
  Look m_Look = kNormal;
};

}  // namespace tolvic

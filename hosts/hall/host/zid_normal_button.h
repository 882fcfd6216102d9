// ZID::ZIDNormalButton: the hall's skinned push button. Its picture is a BMP of four looks
// side by side (normal, hover, pressed, disabled), drawn leaving out a transparent colour,
// with a GBK caption centred on it. A press and a release inside send the parent WM_COMMAND
// (id, BN_CLICKED), as a standard button does.
#pragma once

#include <string>

#include "platform/ui/wnd.h"

namespace ZID {

class ZIDNormalButton : public CWnd {
 public:
  ZIDNormalButton() = default;
  ~ZIDNormalButton() override;

  // The picture file (a Windows-style name), the place, the parent and id, a style (0), the
  // transparent colour, and 1 to show it now. 0 when the picture cannot be read or the
  // window cannot be made.
  int LoadButton(const char* bmpPath, int x, int y, CWnd* parent, UINT id, int style,
                 COLORREF transparent, int show);
  void SetBtnText(const char* gbkText);
  const std::string& GetBtnText() const { return m_Text; }
  // 0 normal, 1 hover, 2 pressed, 3 disabled: the look shown.
  int GetLook() const;

  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  void OnEnable(BOOL enable);

 private:
  HBITMAP m_hBitmap = nullptr;
  int m_CellWidth = 0;
  int m_Height = 0;
  COLORREF m_Transparent = 0xFF00FF;
  std::string m_Text;
  bool m_Hover = false;
  bool m_Pressed = false;

  DECLARE_MESSAGE_MAP()
};

}  // namespace ZID

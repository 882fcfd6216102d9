// ZID::ZIDEditBox: the hall's edit box: a standard edit control whose background takes the
// hall's theme colour (and white text on it).
#pragma once

#include "platform/ui/controls.h"

namespace ZID {

class ZIDEditBox : public CEdit {
 public:
  ~ZIDEditBox() override;
  void SetThemeColor(COLORREF colour);
  COLORREF GetThemeColor() const { return m_Colour; }
  HBRUSH CtlColor(CDC* dc, UINT ctlColor);

 private:
  COLORREF m_Colour = 0xFFFFFF;
  HBRUSH m_hBrush = nullptr;

  DECLARE_MESSAGE_MAP()
};

}  // namespace ZID

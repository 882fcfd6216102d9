// CTransparentStatic: a static text drawn with no background, wrapped at word breaks from the
// top-left corner, in the control's font and a colour of its own.
#pragma once

#include "platform/ui/controls.h"

namespace tolvic {

class CTransparentStatic : public CStatic {
  DECLARE_DYNAMIC(CTransparentStatic)

 public:
  // The colour of the next drawing; nothing is redrawn.
  void SetTextColor(COLORREF color) { m_TextColor = color; }
  COLORREF GetTextColor() const { return m_TextColor; }

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_TextColor = 0;
};

}  // namespace tolvic

// CLabel: a static text in its own 12-pixel "宋体" font, drawn straight into the window with no
// background. A text that fits stands on one line on the label's bottom edge; a longer one
// fills at most two lines from the top, a double-byte character never split between them.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/gdi_classes.h"

namespace tolvic {

class CLabel : public CStatic {
 public:
  CLabel();

  // Stores the text (also as the window's text) and draws it at once over what the label
  // shows (nothing is erased).
  void SetText(const std::string& gbk);
  const std::string& GetText() const { return m_Text; }
  // The colour of the next drawing; nothing is redrawn.
  void SetTextColor(COLORREF color) { m_TextColor = color; }
  COLORREF GetTextColor() const { return m_TextColor; }

  // The lines a text makes in a label `width` pixels wide, as Draw lays them out: one when
  // it fits, else at most two from the top (measured in the label's font on `dc`).
  static std::vector<std::string> LayoutLines(HDC dc, const std::string& gbk, int width,
                                              bool* fitsOnOneLine);

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void Draw(CDC* dc);

  std::string m_Text;
  CFont m_Font;
  COLORREF m_TextColor = 0;
};

}  // namespace tolvic

// ZID::ZIDFont: the hall's font for skinned dialogs. Texts are GBK, also in the Unicode
// build; they are drawn transparently in the colour given.
#pragma once

#include <string>

#include "platform/gfx/gdi_objects.h"
#include "platform/win/win_types.h"

class CDC;

namespace ZID {

class ZIDFont {
 public:
  ZIDFont() = default;
  ~ZIDFont();
  ZIDFont(const ZIDFont&) = delete;
  ZIDFont& operator=(const ZIDFont&) = delete;

  // The default face ("宋体", 12 pixels).
  BOOL CreateFontW();
  // A GBK face name, a pixel size, bold or not, the colour texts get by default.
  BOOL CreateFontW(const char* gbkFace, int size, BOOL bold, COLORREF colour);
  // Draws GBK text with the top-left of its cell at (x, y).
  void DrawTextW(CDC* dc, const char* gbkText, int x, int y, COLORREF colour);
  HFONT GetHandle() const { return m_hFont; }
  COLORREF GetColour() const { return m_Colour; }

 private:
  HFONT m_hFont = nullptr;
  COLORREF m_Colour = 0;
};

}  // namespace ZID

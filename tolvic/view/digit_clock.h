// CDigitClock: one mm:ss clock face drawn with the digit strip (bitmap 311: glyphs 0 to 9,
// then the colon, each 13 x 23). Hours are never drawn; callers pass minutes modulo 60.
#pragma once

#include "hosts/tolvic/library/image.h"

namespace tolvic {

class CDigitClock {
 public:
  static constexpr int kDigitBitmap = 311;
  static constexpr COLORREF kFaceColour = 0x8FCAD3;
  static constexpr COLORREF kGlyphKey = 0xFFFFFF;
  static constexpr COLORREF kTransparent = 0x678170;

  // Loads the strip from `module` (null: the framework's resource handle) and makes the
  // face `width` x `height`.
  void Create(HINSTANCE module, int width, int height);
  void Draw(int hours, int minutes, int seconds);
  // Shows a time in whole seconds (negative counts as 0) as mm:ss, minutes modulo 60.
  void ShowSeconds(long long seconds);
  const CImage& Face() const { return m_Face; }
  int Width() const { return m_ColonWidth + 4 * m_DigitWidth; }

 private:
  static constexpr int kColonGlyph = 10;  // after the ten digits
  // Glyph 0-9 (a digit) or kColonGlyph at x of the face.
  void Glyph(int x, int glyph);

  CImage m_Digits;
  CImage m_Face;
  CImage m_Spare;
  int m_DigitWidth = 13, m_DigitHeight = 23;
  int m_ColonWidth = 13, m_ColonHeight = 23;
  HINSTANCE m_Resources = nullptr;
};

}  // namespace tolvic

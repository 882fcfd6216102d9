/*
 * Paints a clock into an off-screen face by copying glyph cells from one bitmap strip. Create must
 * run first, as it loads the strip and makes the face that Draw clears and Glyph then fills from
 * left to right.
 */
#include "tolvic/view/digit_clock.h"

namespace tolvic {

void CDigitClock::Create(HINSTANCE module, int width, int height) {
  m_Resources = module;
  m_Digits.LoadBitmapA(kDigitBitmap, module);
  m_Face.CreateBitmap(width, height, kFaceColour);
}

void CDigitClock::Glyph(int x, int glyph) {
  const bool colon = glyph == kColonGlyph;
  m_Face.TransCopyImage(x, 0, m_Digits, kGlyphKey, glyph * m_DigitWidth, 0,
                        colon ? m_ColonWidth : m_DigitWidth, colon ? m_ColonHeight : m_DigitHeight);
}

void CDigitClock::Draw(int, int minutes, int seconds) {
  m_Face.Fill(kFaceColour);
  Glyph(0, minutes / 10 % 10);
  Glyph(m_DigitWidth, minutes % 10);
  Glyph(2 * m_DigitWidth, kColonGlyph);
  Glyph(m_ColonWidth + 2 * m_DigitWidth, seconds / 10 % 10);
  Glyph(m_ColonWidth + 3 * m_DigitWidth, seconds % 10);
}

void CDigitClock::ShowSeconds(long long seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 seconds give 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown as 02:05.
  Draw(0, static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

}  // namespace tolvic

// The scrolling box of system and chat lines: lines joined by line feeds in at most 1025
// bytes, each with its colour, always scrolled to the end when a line is added, with a
// scroll column (arrows, track, thumb) that scrolls while the box has the GUI focus.
//
// Line 0 of the visible window is never drawn: lines added through the scene start with an
// empty line 0, so at most rows - 1 lines show.
#pragma once

#include <map>
#include <string>

#include "engines/hge/hge_sprite.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/gui_control.h"

class GuiTextBox : public GuiControl {
 public:
  static constexpr size_t kTextRoom = 1025;
  static constexpr size_t kClearAt = 1024;
  static constexpr float kThumbWidth = 14;
  static constexpr float kThumbLength = 6;
  static constexpr float kLinePitch = 18;

  // rows below 1 count as 1.
  GuiTextBox(int id, float x, float y, float width, float height, GlyphFont* font, int rows);
  ~GuiTextBox() override;

  void SetScrollSprites(HTEXTURE up, HTEXTURE down, HTEXTURE track, HTEXTURE thumb);
  // One line; maxBytes 0 takes it whole, else at most maxBytes bytes, cut back to the start
  // of a character. A line that would not fit clears the box first.
  void AddText(const char* line, int maxBytes, DWORD lineColor);
  void UpdateVisibleLines(bool toEnd);

  void Render() override;
  void Focus(bool focused) override { m_Focused = focused; }
  bool MouseMove(float x, float y) override;
  bool MouseLButton(bool down) override;

  const std::string& Text() const { return m_Text; }
  const std::string& VisibleText() const { return m_VisibleText; }
  int TopLine() const { return m_TopLine; }
  int LineCount() const { return m_LineCount; }
  int Rows() const { return m_Rows; }
  bool ScrollBarShown() const { return m_ScrollBarShown; }
  float ThumbY() const { return m_ThumbY; }
  const std::map<int, DWORD>& LineColours() const { return m_LineColours; }

 private:
  // Byte offset of the start of line n of the text (its length when n is past the end).
  size_t LineStart(int n) const;
  float ThumbSpan() const { return m_Height - 28; }

  GlyphFont* m_Font;
  float m_Height;  // the width is the rect's
  int m_TopLine = 0;
  int m_Rows;
  int m_LineCount = 0;
  std::string m_Text;
  std::string m_VisibleText;
  std::map<int, DWORD> m_LineColours;
  bool m_Focused = false;
  bool m_ButtonDown = false;
  int m_PressedPart = 0;  // 1 up arrow, 2 track, 3 down arrow
  bool m_ScrollBarShown = false;
  int m_MouseX = 0, m_MouseY = 0;  // screen coordinates
  float m_ThumbY = 0;
  hgeSprite* m_Up = nullptr;
  hgeSprite* m_Down = nullptr;
  hgeSprite* m_Track = nullptr;
  hgeSprite* m_Thumb = nullptr;
};

/*
 * Holds all lines in one string and draws from m_VisibleText, a copy of the lines in the window.
 * Whatever changes the text or m_TopLine must call UpdateVisibleLines before the next Render, and
 * m_LineCount has to be current by then. AddText jumps to the end and files the colour under the
 * line's index in the whole text, not in the window. MouseMove records the pointer for
 * MouseLButton and, while the button is held, drags the thumb.
 */
#include "kv2/client/gui_text_box.h"

#include <algorithm>
#include <cstring>

#include "platform/text/gbk.h"

namespace {

// Used from the top of each frame until a drawn line has a colour of its own.
constexpr DWORD kDefaultLineColour = 0xFFFFFF00;

// The longest prefix of `text` of at most `limit` bytes that ends on a character boundary.
size_t CharacterPrefix(const char* text, size_t length, size_t limit) {
  // Walks from the start because a GBK trail byte can look like a lead byte, so a boundary can't
  // be told from the middle. With limit 50, 49 letters and a double-byte character give 49.
  size_t i = 0;
  while (i < length) {
    const size_t step =
        platform::text::IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2
                                                                                             : 1;
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

// Lines of LF-joined text; a final LF opens no line.
int CountLines(const std::string& text) {
  // An empty text has no lines, "\na" has two, and "\n" alone has one.
  if (text.empty()) return 0;
  int n = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (text.back() == '\n') --n;
  return n;
}

}  // namespace

GuiTextBox::GuiTextBox(int ctrlId, float x, float y, float width, float height, GlyphFont* font,
                       int rows)
    : m_Font(font), m_Height(height), m_Rows(std::max(1, rows)) {
  id = ctrlId;
  rect.Set(x, y, x + width, y + height);
}

GuiTextBox::~GuiTextBox() {
  // Only the sprites belong to the box; the font is left to whoever passed it in.
  delete m_Up;
  delete m_Down;
  delete m_Track;
  delete m_Thumb;
}

void GuiTextBox::SetScrollSprites(HTEXTURE up, HTEXTURE down, HTEXTURE track, HTEXTURE thumb) {
  // Frees the earlier set, so this may be called again; on the first call the pointers are null.
  delete m_Up;
  delete m_Down;
  delete m_Track;
  delete m_Thumb;
  m_Up = new hgeSprite(up, 0, 0, 14, 14);
  m_Down = new hgeSprite(down, 0, 0, 14, 14);
  m_Track = new hgeSprite(track, 0, 0, 11, 77);
  m_Thumb = new hgeSprite(thumb, 0, 0, kThumbWidth, kThumbLength);
}

size_t GuiTextBox::LineStart(int n) const {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) {
    // For "\nl1\nl2" the lines start at 0, 1 and 4.
    pos = m_Text.find('\n', pos);
    if (pos == std::string::npos) return m_Text.size();
    ++pos;
  }
  return pos;
}

void GuiTextBox::AddText(const char* line, int maxBytes, DWORD lineColor) {
  if (line == nullptr) line = "";
  const size_t length = std::strlen(line);
  // Staying below 1024 here leaves space for the joining line feed, and the room computed further
  // down can't go negative.
  if (length + m_Text.size() >= kClearAt) {
    m_Text.clear();
    m_TopLine = 0;
    m_LineColours.clear();
  }
  std::string piece;
  if (maxBytes != 0) {
    piece = "\n";
    piece.append(line, CharacterPrefix(line, length, static_cast<size_t>(std::max(0, maxBytes))));
  } else {
    if (!m_Text.empty()) piece = "\n";
    piece += line;
  }
  // A line longer than the whole box keeps what fits.
  const size_t room = kTextRoom - m_Text.size();
  if (piece.size() > room) piece.resize(CharacterPrefix(piece.c_str(), piece.size(), room));
  m_Text += piece;
  m_LineCount = CountLines(m_Text);
  UpdateVisibleLines(true);
  if (m_LineCount > m_Rows) {
    m_ScrollBarShown = true;
    // 20 is the 14-pixel down arrow plus the 6-pixel thumb, so the thumb rests on the arrow.
    m_ThumbY = rect.y1 + m_Height - 20;
  }
  // The key is the last line's index, so earlier lines of a text with line feeds get no entry.
  // emplace keeps an existing colour, as when an empty line adds only a final line feed and the
  // count stays the same.
  if (m_LineCount > 0) m_LineColours.emplace(m_LineCount - 1, lineColor);
}

void GuiTextBox::UpdateVisibleLines(bool toEnd) {
  if (m_LineCount <= m_Rows) {
    if (toEnd) m_TopLine = 0;
    m_VisibleText = m_Text;
    return;
  }
  if (toEnd) {
    m_TopLine = m_LineCount - m_Rows;
    m_VisibleText = m_Text.substr(LineStart(m_TopLine));
    return;
  }
  // Callers may step or scale past the last full window; this brings the top back into range.
  m_TopLine = std::clamp(m_TopLine, 0, m_LineCount - m_Rows);
  const size_t start = LineStart(m_TopLine);
  // Ends at the start of the line after the window, so the copy keeps its final line feed, as in
  // "\nl1\nl2\nl3\n".
  m_VisibleText = m_Text.substr(start, LineStart(m_TopLine + m_Rows) - start);
}

void GuiTextBox::Render() {
  DWORD colour = kDefaultLineColour;
  size_t pos = 0;
  for (int j = 0; pos < m_VisibleText.size(); ++j) {
    size_t end = m_VisibleText.find('\n', pos);
    if (end == std::string::npos) end = m_VisibleText.size();
    if (j > 0 && m_Font != nullptr) {
      // Window line j is line j + m_TopLine of the text. Without an entry, the colour of the line
      // drawn before carries on.
      auto it = m_LineColours.find(j + m_TopLine);
      if (it != m_LineColours.end()) colour = it->second;
      m_Font->SetColor(colour);
      const std::string text = m_VisibleText.substr(pos, end - pos);
      m_Font->Print(rect.x1, rect.y1 + 2 + (j - 1) * kLinePitch, "%s", text.c_str());
    }
    pos = end + 1;
  }
  if (!m_ScrollBarShown) return;
  if (m_Up != nullptr) m_Up->Render(rect.x2 - 14, rect.y1);
  if (m_Track != nullptr) m_Track->RenderStretch(rect.x2 - 12, rect.y1 + 14, rect.x2 - 2, rect.y2 - 14);
  if (m_Thumb != nullptr) {
    m_Thumb->RenderStretch(rect.x2 - kThumbWidth, m_ThumbY, rect.x2, m_ThumbY + kThumbLength);
  }
  if (m_Down != nullptr) m_Down->Render(rect.x2 - 14, rect.y2 - 14);
}

bool GuiTextBox::MouseLButton(bool down) {
  if (!m_Focused) return false;
  if (!down) {
    m_ButtonDown = false;
    return false;
  }
  m_ButtonDown = true;
  m_PressedPart = 0;
  const float mx = static_cast<float>(m_MouseX), my = static_cast<float>(m_MouseY);
  if (mx > rect.x2 - 14 && mx < rect.x2 && my > rect.y1 && my < rect.y2) {
    m_PressedPart = my < rect.y1 + 14 ? 1 : my > rect.y2 - 14 ? 3 : 2;
  }
  // A box 28 pixels high leaves no span between the arrows, and an empty one has no lines to
  // divide by.
  const bool canScale = ThumbSpan() > 0 && m_LineCount > 0;
  if (m_PressedPart == 1) {
    if (m_TopLine >= 1) --m_TopLine;
    UpdateVisibleLines(false);
    // With top 5 of 10 lines, height 110 and y1 20: 0.5 * 82 + 20 + 14 = 75.
    m_ThumbY = canScale && m_TopLine > 0
                   ? static_cast<float>(m_TopLine) / m_LineCount * ThumbSpan() + rect.y1 + 14
                   : rect.y1 + 14;
  } else if (m_PressedPart == 3 && m_TopLine <= m_LineCount - m_Rows) {
    ++m_TopLine;
    UpdateVisibleLines(false);
    if (canScale) {
      const int shown = CountLines(m_VisibleText);
      // Measured to the bottom of the window: at the end shown + top equals the line count, and
      // the thumb lands at y1 + height - 20, the same place AddText puts it.
      m_ThumbY = static_cast<float>(shown + m_TopLine) / m_LineCount * ThumbSpan() + rect.y1 + 14 -
                 kThumbLength;
    }
  }
  return true;  // the box's id is reported; no command takes it
}

bool GuiTextBox::MouseMove(float x, float y) {
  // Positions arrive relative to the box; adding its corner gives the screen coordinates that the
  // rect is compared with.
  m_MouseX = static_cast<int>(x + rect.x1);
  m_MouseY = static_cast<int>(y + rect.y1);
  const float sx = static_cast<float>(m_MouseX);
  if (m_ButtonDown && m_ScrollBarShown && sx > rect.x2 - 14 && sx < rect.x2 && y >= 14 &&
      y <= m_Height - 20 && ThumbSpan() > 0 && m_LineCount > 0) {
    // Scales the pointer's place between the arrows to a line: at height 110 with 10 lines, y = 50
    // gives 36 / 82 * 10, cut to 4.
    m_TopLine = static_cast<int>((y - 14) / ThumbSpan() * m_LineCount);
    UpdateVisibleLines(false);
    // The thumb follows the pointer itself, not the clamped top line, so it doesn't jump while
    // being dragged.
    m_ThumbY = static_cast<float>(m_MouseY);
  }
  return false;
}

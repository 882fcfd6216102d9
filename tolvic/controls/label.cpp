/*
 * Draws a short text in a static control with its own font, on one line if it fits and otherwise
 * on at most two, dropping the rest. SetText draws at once through a DC fetched for the purpose,
 * while painting hands its own DC to the same Draw.
 */
#include "tolvic/controls/label.h"

#include <cstring>

namespace tolvic {

namespace {

SIZE Extent(HDC dc, const std::string& text) {
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace

CLabel::CLabel() {
  LOGFONTA font{};
  font.lfHeight = 12;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 1;
  font.lfPitchAndFamily = 2;
  const std::string face = "\xCB\xCE\xCC\xE5";  // 宋体
  // The four bytes are copied without a terminator; the zeroed LOGFONTA supplies it.
  std::memcpy(font.lfFaceName, face.data(), face.size());
  m_Font.CreateFontIndirect(&font);
}

void CLabel::SetText(const std::string& gbk) {
  m_Text = gbk;
  // The window's text follows, for whoever reads the window rather than the label.
  if (m_hWnd != nullptr) ::SetWindowTextA(m_hWnd, m_Text.c_str());
  Draw(nullptr);
}

std::vector<std::string> CLabel::LayoutLines(HDC dc, const std::string& text, int width,
                                             bool* fitsOnOneLine) {
  std::vector<std::string> lines;
  const SIZE whole = Extent(dc, text);
  // The comparison is strict, so a text exactly as wide as the label is split.
  if (whole.cx < width) {
    if (fitsOnOneLine) *fitsOnOneLine = true;
    lines.push_back(text);
    return lines;
  }
  if (fitsOnOneLine) *fitsOnOneLine = false;
  // A line is a string of its own, however many bytes it takes.
  size_t p = 0;
  while (lines.size() < 2 && p < text.size()) {
    std::string line;
    size_t last = 0;
    while (Extent(dc, line).cx < width && p < text.size()) {
      // A byte from 0x80 up takes the next one with it, so a two-byte character is never cut; at
      // the very end of the text it stands alone.
      const bool lead = static_cast<unsigned char>(text[p]) >= 0x80 && p + 1 < text.size();
      last = lead ? 2 : 1;
      line.append(text, p, last);
      p += last;
    }
    // The loop stops one character too late, and that character goes back for the next line. At
    // width 40 with 12-pixel characters it stops at 48, leaving three characters, 36 pixels. If
    // the width is 0 the loop never runs, and last stays 0.
    if (Extent(dc, line).cx >= width && last > 0) {
      line.resize(line.size() - last);
      p -= last;
    }
    lines.push_back(line);
  }
  return lines;
}

void CLabel::Draw(CDC* given) {
  if (m_hWnd == nullptr) return;
  CDC* dc = given != nullptr ? given : GetDC();
  if (dc == nullptr) return;
  CFont* oldFont = dc->SelectObject(&m_Font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_TextColor);
  RECT c{};
  GetClientRect(&c);
  bool oneLine = false;
  const std::vector<std::string> lines = LayoutLines(dc->GetSafeHdc(), m_Text, c.right, &oneLine);
  if (oneLine) {
    const SIZE size = Extent(dc->GetSafeHdc(), m_Text);
    // A single line sits on the bottom edge: height 12 in a 27-pixel label starts at 15. Split
    // lines start at the top, 2 pixels apart.
    dc->TextOut(c.left, c.bottom - size.cy, m_Text.data(), static_cast<int>(m_Text.size()));
  } else {
    int dy = 0;
    for (const std::string& line : lines) {
      dc->TextOut(c.left, c.top + dy, line.data(), static_cast<int>(line.size()));
      dy += Extent(dc->GetSafeHdc(), line).cy + 2;
    }
  }
  // The old font goes back in before the DC is released, and only a DC fetched here is released; a
  // given one belongs to the caller.
  dc->SelectObject(oldFont);
  if (given == nullptr) ReleaseDC(dc);
}

void CLabel::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

BEGIN_MESSAGE_MAP(CLabel, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace tolvic

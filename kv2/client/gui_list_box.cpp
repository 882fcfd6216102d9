/*
 * Keeps items as byte strings and draws one page of them from m_TopLine on, as rows or as columns.
 * Mouse, wheel and key handlers only change the selected and top index; the next Render reads
 * them. MouseMove stores the pointer position that a later MouseLButton turns into an item, so the
 * move has to arrive before the press. Both indexes can outlive the items they pointed at, which
 * is why they are checked again where they are used.
 */
#include "kv2/client/gui_list_box.h"

#include <algorithm>
#include <cstring>

namespace {
// Windows virtual-key codes of the arrow keys.
constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
}  // namespace

GuiListBox::GuiListBox(int ctrlId, float x, float y, float width, float height, GlyphFont* font,
                       DWORD textColor, DWORD selectedColor, DWORD highlightColor, float rowSize,
                       hgeSprite* highlight, bool horizontal)
    : m_Highlight(highlight),
      m_OwnsHighlight(highlight == nullptr),
      m_Font(font),
      m_TextColor(textColor),
      m_SelectedColor(selectedColor),
      m_RowSize(std::max(1.0f, rowSize)),
      m_Horizontal(horizontal) {
  id = ctrlId;
  bStatic = false;
  bVisible = true;
  bEnabled = true;
  color = 0xFFFFFFFF;
  rect.Set(x, y, x + width, y + height);
  // m_OwnsHighlight was settled from the argument before this point, so the destructor frees only
  // a sprite made here and never one passed in.
  if (m_OwnsHighlight) {
    m_Highlight = horizontal ? new hgeSprite(0, 0, 0, m_RowSize, height)
                             : new hgeSprite(0, 0, 0, width, m_RowSize);
  }
  // A sprite of the resource manager is shared: its colour changes for every user.
  m_Highlight->SetColor(highlightColor);
}

GuiListBox::~GuiListBox() {
  if (m_OwnsHighlight) delete m_Highlight;
}

int GuiListBox::AddItem(const char* text) {
  std::string item = text != nullptr ? text : "";
  if (item.size() > kItemBytes) item.resize(kItemBytes);
  m_Items.push_back(std::move(item));
  return GetNumItems() - 1;
}

void GuiListBox::DeleteItem(int n) {
  // An index outside the list is ignored; a valid one moves the later items down by one index.
  if (n < 0 || n >= GetNumItems()) return;
  m_Items.erase(m_Items.begin() + n);
}

void GuiListBox::Clear() { m_Items.clear(); }

int GuiListBox::GetPageSize() const {
  const float extent = m_Horizontal ? rect.x2 - rect.x1 : rect.y2 - rect.y1;
  // Only whole slots count: 128 pixels at 16 per slot give 8, and a box smaller than one slot
  // gives 0.
  return std::max(0, static_cast<int>(extent / m_RowSize));
}

void GuiListBox::EnsureVisible(int n) {
  if (n < m_TopLine) {
    m_TopLine = n;
  } else if (!IsItemVisible(n)) {
    // Scrolls just far enough to put the item in the last slot: with a page of 8 and top 0, item
    // 10 moves the top to 3.
    m_TopLine = n - GetPageSize() + 1;
  }
}

bool GuiListBox::IsItemVisible(int n) const {
  return GetNumItems() > 0 && m_TopLine <= n && n < m_TopLine + GetPageSize();
}

void GuiListBox::SetSelectedItem(int n) {
  // The inner max keeps the upper bound from dropping to -1 on an empty list, since std::clamp
  // needs low <= high.
  m_SelectedItem = std::clamp(n, 0, std::max(0, GetNumItems() - 1));
}

void GuiListBox::SetTopItem(int n) {
  m_TopLine = std::clamp(n, 0, std::max(0, GetNumItems() - GetPageSize()));
}

const char* GuiListBox::GetItemText(int n) const {
  // The pointer leads into the stored string, so it must not be kept across changes to the list.
  return n >= 0 && n < GetNumItems() ? m_Items[static_cast<size_t>(n)].c_str() : nullptr;
}

void GuiListBox::Render() {
  if (m_Items.empty() || m_Font == nullptr) return;
  const int page = GetPageSize();
  for (int i = 0; i < page && m_TopLine + i < GetNumItems(); ++i) {
    const int item = m_TopLine + i;
    // EnsureVisible takes its argument unchecked, so the top may be negative; such slots stay
    // blank.
    if (item < 0) continue;
    const bool selected = item == m_SelectedItem;
    const char* text = m_Items[static_cast<size_t>(item)].c_str();
    const DWORD textColor = selected ? m_SelectedColor : m_TextColor;
    if (m_Horizontal) {
      const float x = rect.x1 + m_RowSize * i;
      if (selected) m_Highlight->Render(x, rect.y1);
      const float top = rect.y1 + (item >= 99 ? 8 : 15);
      // Centres one character in the column: a 12-pixel font in a 16-pixel column starts 2 pixels
      // in.
      DrawGbkText(m_Font, x + (m_RowSize - m_Font->GetFontHeight()) / 2, top, text, textColor);
    } else {
      const float y = rect.y1 + m_RowSize * i;
      if (selected) m_Highlight->Render(rect.x1, y);
      m_Font->SetColor(textColor);
      m_Font->Print(rect.x1 + 3, y, "%s", text);
    }
  }
}

void GuiListBox::DrawGbkText(GlyphFont* font, float x, float y, const char* text, DWORD color) {
  if (font == nullptr || text == nullptr) return;
  // Two bytes at a time: one double-byte character, or two single-byte ones together.
  const size_t length = std::strlen(text);
  for (size_t offset = 0; offset < length; offset += 2) {
    // The terminator makes each pair a string of its own; with an odd length the last pair holds a
    // single byte.
    const char pair[3] = {text[offset], offset + 1 < length ? text[offset + 1] : '\0', '\0'};
    font->SetColor(color);
    font->Print(x, y + static_cast<float>(offset / 2) * font->GetFontHeight(), "%s", pair);
  }
}

bool GuiListBox::MouseMove(float x, float y) {
  m_MouseX = x;
  m_MouseY = y;
  return false;
}

bool GuiListBox::MouseLButton(bool down) {
  if (!bEnabled || !down) return false;
  // The position is relative to the box, so 53 pixels across 16-pixel columns is slot 3, and the
  // top item is added to get the index.
  const int slot = static_cast<int>(m_Horizontal ? m_MouseX : m_MouseY) /
                   std::max(1, static_cast<int>(m_RowSize));
  const int item = slot + m_TopLine;
  if (item < 0 || item >= GetNumItems()) return false;
  m_SelectedItem = item;
  return true;
}

bool GuiListBox::MouseWheel(int notches) {
  m_TopLine -= notches;
  // Max has to come last: with fewer items than a page the min yields a negative number, which
  // must end as 0.
  m_TopLine = std::max(0, std::min(m_TopLine, GetNumItems() - GetPageSize()));
  return true;
}

bool GuiListBox::KeyClick(int key, int) {
  if (!bEnabled || !bVisible) return false;
  switch (key) {
    case kVkLeft:
    case kVkUp:
      if (m_SelectedItem <= 0) return false;
      --m_SelectedItem;
      // The window moves only when the selection leaves it, so stepping back inside the page
      // leaves the top alone.
      if (m_SelectedItem < m_TopLine) m_TopLine = m_SelectedItem;
      return true;
    case kVkRight:
    case kVkDown:
      // Also covers an empty list, where the right side is -1 and even selection 0 counts as the
      // end.
      if (m_SelectedItem >= GetNumItems() - 1) return false;
      ++m_SelectedItem;
      // With a page of 8 and top 0, moving from item 7 to 8 sets the top to 1.
      if (m_SelectedItem >= m_TopLine + GetPageSize()) m_TopLine = m_SelectedItem - GetPageSize() + 1;
      return true;
  }
  return false;
}

// The move-history list: items of at most 63 bytes, one selected (highlighted) and a window
// of visible slots from the top item. Horizontal lists stand their items in columns, the
// text written downwards two bytes (one GBK character) per row.
#pragma once

#include <string>
#include <vector>

#include "engines/hge/hge_gui.h"
#include "engines/hge/hge_sprite.h"
#include "kv2/client/glyph_font.h"

class GuiListBox : public hgeGUIObject {
 public:
  static constexpr size_t kItemBytes = 63;

  // Without a highlight sprite the box makes an untextured one of the slot's size and owns it;
  // the sprite's colour becomes `highlightColor` either way. A row size below 1 counts as 1.
  GuiListBox(int id, float x, float y, float width, float height, GlyphFont* font, DWORD textColor,
             DWORD selectedColor, DWORD highlightColor, float rowSize, hgeSprite* highlight,
             bool horizontal);
  ~GuiListBox() override;

  // The new item's index.
  int AddItem(const char* text);
  void DeleteItem(int n);
  // Empties the list; the selected and top item stay as they were.
  void Clear();
  void EnsureVisible(int n);
  bool IsItemVisible(int n) const;
  int GetPageSize() const;

  int GetNumItems() const { return static_cast<int>(m_Items.size()); }
  int GetSelectedItem() const { return m_SelectedItem; }
  // Clamped to the items (0 while there are none).
  void SetSelectedItem(int n);
  int GetTopItem() const { return m_TopLine; }
  // Clamped to 0 .. items - page size.
  void SetTopItem(int n);
  // Null outside the list.
  const char* GetItemText(int n) const;

  void Render() override;
  bool MouseMove(float x, float y) override;
  bool MouseLButton(bool down) override;
  bool MouseWheel(int notches) override;
  bool KeyClick(int key, int chr) override;

  // Writes `text` downwards from (x, y), each pair of bytes one font height below the last.
  static void DrawGbkText(GlyphFont* font, float x, float y, const char* text, DWORD color);

 private:
  hgeSprite* m_Highlight;
  bool m_OwnsHighlight;
  GlyphFont* m_Font;
  DWORD m_TextColor, m_SelectedColor;
  float m_RowSize;
  bool m_Horizontal;
  int m_SelectedItem = 0;
  int m_TopLine = 0;
  float m_MouseX = 0, m_MouseY = 0;
  std::vector<std::string> m_Items;
};

// The text of a single-line edit box without its window: text, caret and selection, a length
// limit, read-only state. GBK (std::string) and UTF-16 (std::u16string) flavours; the caret
// and selection never split a character (a GBK double-byte character, a UTF-16 surrogate pair).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace platform::ui {

template <typename Str>
class BasicEditModel {
 public:
  using Char = typename Str::value_type;

  const Str& GetText() const { return m_Text; }
  // Replaces the text (cut to the limit on a character boundary); caret at the start.
  void SetText(const Str& text);
  int GetLength() const { return static_cast<int>(m_Text.size()); }

  // Positions in code units; start <= end after normalising. -1 as end means the end.
  void SetSel(int start, int end);
  int SelStart() const { return std::min(m_Anchor, m_Caret); }
  int SelEnd() const { return std::max(m_Anchor, m_Caret); }
  int Caret() const { return m_Caret; }

  // Replaces the selection with as much of `text` as the limit allows (whole characters);
  // answers false when something had to be left out (the box would notify EN_MAXTEXT).
  bool ReplaceSel(const Str& text);
  // Typing: nothing in a read-only box. Answers true when the text changed.
  bool Type(const Str& text);
  bool Backspace();
  bool DeleteForward();
  // Caret moves by whole characters; `extend` keeps the anchor (shift held).
  void MoveLeft(bool extend = false);
  void MoveRight(bool extend = false);
  void Home(bool extend = false);
  void End(bool extend = false);

  // 0 restores the default limit.
  void SetLimitText(int limit) { m_Limit = limit > 0 ? limit : kDefaultLimit; }
  int GetLimitText() const { return m_Limit; }
  void SetReadOnly(bool readOnly) { m_ReadOnly = readOnly; }
  bool IsReadOnly() const { return m_ReadOnly; }

  static constexpr int kDefaultLimit = 30000;

 private:
  // Width in code units of the character starting at i.
  int CharWidth(int i) const;
  // The start of the character that contains position i (i itself at a boundary).
  int Boundary(int i) const;
  int PrevBoundary(int i) const;

  Str m_Text;
  int m_Caret = 0;
  int m_Anchor = 0;
  int m_Limit = kDefaultLimit;
  bool m_ReadOnly = false;
};

using EditModel = BasicEditModel<std::string>;
using EditModelW = BasicEditModel<std::u16string>;

extern template class BasicEditModel<std::string>;
extern template class BasicEditModel<std::u16string>;

}  // namespace platform::ui

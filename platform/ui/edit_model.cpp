/*
 * Edits a line of text held as GBK bytes or UTF-16 units, moving the caret and selection by whole
 * characters. The selection lies between an anchor and the caret, in either order, and is empty
 * when they meet. Insertions and deletions end in ReplaceSel, which applies the length limit; user
 * edits reach it through Type, which also refuses a read-only box.
 */
#include "platform/ui/edit_model.h"

#include <algorithm>

#include "platform/text/gbk.h"

namespace platform::ui {
namespace {

// A lead byte that ends the string counts as one unit, so a caret step can't run past the end.
int UnitWidth(const std::string& s, int i) {
  auto b = static_cast<unsigned char>(s[static_cast<size_t>(i)]);
  return (text::IsGbkLeadByte(b) && i + 1 < static_cast<int>(s.size())) ? 2 : 1;
}

int UnitWidth(const std::u16string& s, int i) {
  char16_t c = s[static_cast<size_t>(i)];
  bool high = c >= 0xD800 && c <= 0xDBFF;
  return (high && i + 1 < static_cast<int>(s.size())) ? 2 : 1;
}

}  // namespace

template <typename Str>
int BasicEditModel<Str>::CharWidth(int i) const {
  return UnitWidth(m_Text, i);
}

template <typename Str>
int BasicEditModel<Str>::Boundary(int i) const {
  // Walks from the start because a GBK trail byte can have a lead byte's value, so a byte in the
  // middle can't be classified alone.
  int pos = 0;
  while (pos < GetLength()) {
    int w = CharWidth(pos);
    if (pos + w > i) break;
    pos += w;
  }
  return std::min(pos, GetLength());
}

template <typename Str>
int BasicEditModel<Str>::PrevBoundary(int i) const {
  int pos = 0;
  int prev = 0;
  while (pos < i && pos < GetLength()) {
    prev = pos;
    pos += CharWidth(pos);
  }
  return prev;
}

template <typename Str>
void BasicEditModel<Str>::SetText(const Str& text) {
  m_Text.clear();
  // Both positions must be zero before ReplaceSel, which would otherwise index past the end of the
  // emptied text.
  m_Caret = m_Anchor = 0;
  bool readOnly = m_ReadOnly;
  m_ReadOnly = false;
  ReplaceSel(text);
  m_ReadOnly = readOnly;
  m_Caret = m_Anchor = 0;
}

template <typename Str>
void BasicEditModel<Str>::SetSel(int start, int end) {
  if (end < 0) end = GetLength();
  start = std::clamp(start, 0, GetLength());
  end = std::clamp(end, 0, GetLength());
  m_Anchor = Boundary(start);
  m_Caret = Boundary(end);
  // The start rounds down and the end rounds up: in a text opening with a two-byte character,
  // SetSel(0, 1) gives caret 0 from Boundary, then 2 here.
  if (m_Caret < end) m_Caret += (m_Caret < GetLength()) ? CharWidth(m_Caret) : 0;
}

template <typename Str>
bool BasicEditModel<Str>::ReplaceSel(const Str& text) {
  int start = SelStart();
  int end = SelEnd();
  // The selected units count as free, since they are about to go. With limit 5 and 4 bytes
  // present, typing "ab" has room for 1 and inserts only "a".
  int room = m_Limit - (GetLength() - (end - start));
  // Take whole characters of `text` while they fit.
  int take = 0;
  while (take < static_cast<int>(text.size())) {
    int w = UnitWidth(text, take);
    if (take + w > room) break;
    take += w;
  }
  m_Text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), text, 0,
                 static_cast<size_t>(take));
  m_Caret = m_Anchor = start + take;
  return take == static_cast<int>(text.size());
}

template <typename Str>
bool BasicEditModel<Str>::Type(const Str& text) {
  if (m_ReadOnly) return false;
  Str before = m_Text;
  ReplaceSel(text);
  // Compares texts instead of using ReplaceSel's answer, which is false for a cut insertion that
  // still changed the text.
  return m_Text != before;
}

template <typename Str>
bool BasicEditModel<Str>::Backspace() {
  if (m_ReadOnly) return false;
  if (SelStart() == SelEnd()) {
    if (m_Caret == 0) return false;
    // Selects the previous character so that the empty Type below deletes it; an existing
    // selection is deleted as it stands.
    m_Anchor = PrevBoundary(m_Caret);
  }
  return Type(Str());
}

template <typename Str>
bool BasicEditModel<Str>::DeleteForward() {
  if (m_ReadOnly) return false;
  if (SelStart() == SelEnd()) {
    if (m_Caret >= GetLength()) return false;
    m_Anchor = m_Caret + CharWidth(m_Caret);
  }
  return Type(Str());
}

template <typename Str>
void BasicEditModel<Str>::MoveLeft(bool extend) {
  if (!extend && SelStart() != SelEnd()) {
    m_Caret = m_Anchor = SelStart();
    return;
  }
  if (m_Caret > 0) m_Caret = PrevBoundary(m_Caret);
  if (!extend) m_Anchor = m_Caret;
}

template <typename Str>
void BasicEditModel<Str>::MoveRight(bool extend) {
  if (!extend && SelStart() != SelEnd()) {
    m_Caret = m_Anchor = SelEnd();
    return;
  }
  if (m_Caret < GetLength()) m_Caret += CharWidth(m_Caret);
  if (!extend) m_Anchor = m_Caret;
}

template <typename Str>
void BasicEditModel<Str>::Home(bool extend) {
  m_Caret = 0;
  if (!extend) m_Anchor = 0;
}

template <typename Str>
void BasicEditModel<Str>::End(bool extend) {
  m_Caret = GetLength();
  if (!extend) m_Anchor = m_Caret;
}

// The header declares these two instantiations extern, so their member bodies must be emitted
// here.
template class BasicEditModel<std::string>;
template class BasicEditModel<std::u16string>;

}  // namespace platform::ui

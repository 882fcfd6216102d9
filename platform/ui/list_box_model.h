// The content of a list box without its window: items, current selection and top index.
// One template for both flavours: GBK (std::string) and UTF-16 (std::u16string) for the
// Unicode build. Answers follow the list box messages (LB_ERR for a bad index).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/control_consts.h"

namespace platform::ui {

template <typename Str>
class BasicListBoxModel {
 public:
  explicit BasicListBoxModel(bool sorted = false) : m_Sorted(sorted) {}

  int GetCount() const { return static_cast<int>(m_Items.size()); }

  // Appends (or, when sorted, inserts in order); answers the item's index.
  int AddString(const Str& text) {
    if (!m_Sorted) return InsertAt(GetCount(), text);
    auto pos = std::upper_bound(m_Items.begin(), m_Items.end(), text);
    return InsertAt(static_cast<int>(pos - m_Items.begin()), text);
  }
  // index -1 appends; an index above the count is an error.
  int InsertString(int index, const Str& text) {
    if (index == -1) index = GetCount();
    if (index < 0 || index > GetCount()) return LB_ERR;
    return InsertAt(index, text);
  }
  // Answers the remaining count, or LB_ERR. The selection follows its item (and is lost
  // with it); the top index stays within the scroll range.
  int DeleteString(int index) {
    if (index < 0 || index >= GetCount()) return LB_ERR;
    m_Items.erase(m_Items.begin() + index);
    if (m_CurSel == index) {
      m_CurSel = -1;
    } else if (m_CurSel > index) {
      --m_CurSel;
    }
    ClampTop();
    return GetCount();
  }
  void ResetContent() {
    m_Items.clear();
    m_CurSel = -1;
    m_TopIndex = 0;
  }

  int GetCurSel() const { return m_CurSel; }
  // Selects and scrolls the item into view; -1 clears the selection (and answers LB_ERR, as
  // the list box does). An index out of range answers LB_ERR and changes nothing.
  int SetCurSel(int index) {
    if (index == -1) {
      m_CurSel = -1;
      return LB_ERR;
    }
    if (index < 0 || index >= GetCount()) return LB_ERR;
    m_CurSel = index;
    if (index < m_TopIndex) m_TopIndex = index;
    if (index >= m_TopIndex + VisibleRows()) m_TopIndex = index - VisibleRows() + 1;
    ClampTop();
    return index;
  }

  int GetTopIndex() const { return m_TopIndex; }
  // The top index is kept so that the last page stays full: at most count - visible rows.
  int SetTopIndex(int index) {
    if (index < 0 || (index >= GetCount() && !(index == 0 && GetCount() == 0))) return LB_ERR;
    m_TopIndex = index;
    ClampTop();
    return 0;
  }

  int GetTextLen(int index) const {
    if (index < 0 || index >= GetCount()) return LB_ERR;
    return static_cast<int>(m_Items[static_cast<size_t>(index)].size());
  }
  int GetText(int index, Str& out) const {
    if (index < 0 || index >= GetCount()) return LB_ERR;
    out = m_Items[static_cast<size_t>(index)];
    return static_cast<int>(out.size());
  }
  const std::vector<Str>& Items() const { return m_Items; }

  // Rows that fit the client height (at least 1); the window sets it when it is sized.
  void SetVisibleRows(int rows) {
    m_VisibleRows = std::max(1, rows);
    ClampTop();
  }
  int VisibleRows() const { return m_VisibleRows; }
  // The item under a client y coordinate for rows of `itemHeight`, or -1.
  int ItemFromY(int y, int itemHeight) const {
    if (y < 0 || itemHeight <= 0) return -1;
    int index = m_TopIndex + y / itemHeight;
    return index < GetCount() ? index : -1;
  }

 private:
  int InsertAt(int index, const Str& text) {
    m_Items.insert(m_Items.begin() + index, text);
    if (m_CurSel >= index) ++m_CurSel;
    return index;
  }
  void ClampTop() {
    int maxTop = std::max(0, GetCount() - m_VisibleRows);
    m_TopIndex = std::clamp(m_TopIndex, 0, maxTop);
  }

  std::vector<Str> m_Items;
  bool m_Sorted;
  int m_CurSel = -1;
  int m_TopIndex = 0;
  int m_VisibleRows = 1;
};

using ListBoxModel = BasicListBoxModel<std::string>;
using ListBoxModelW = BasicListBoxModel<std::u16string>;

// A drop-down list's items and selection. Selecting an index out of range clears the
// selection and answers CB_ERR, as the combo box does.
template <typename Str>
class BasicComboBoxModel {
 public:
  int GetCount() const { return static_cast<int>(m_Items.size()); }
  int AddString(const Str& text) {
    m_Items.push_back(text);
    return GetCount() - 1;
  }
  int DeleteString(int index) {
    if (index < 0 || index >= GetCount()) return CB_ERR;
    m_Items.erase(m_Items.begin() + index);
    if (m_CurSel == index)
      m_CurSel = -1;
    else if (m_CurSel > index)
      --m_CurSel;
    return GetCount();
  }
  void ResetContent() {
    m_Items.clear();
    m_CurSel = -1;
  }
  int GetCurSel() const { return m_CurSel; }
  int SetCurSel(int index) {
    if (index < 0 || index >= GetCount()) {
      m_CurSel = -1;
      return CB_ERR;
    }
    m_CurSel = index;
    return index;
  }
  int GetLBText(int index, Str& out) const {
    if (index < 0 || index >= GetCount()) return CB_ERR;
    out = m_Items[static_cast<size_t>(index)];
    return static_cast<int>(out.size());
  }
  // The selected item's text, empty without a selection.
  Str SelectedText() const { return m_CurSel < 0 ? Str() : m_Items[static_cast<size_t>(m_CurSel)]; }

 private:
  std::vector<Str> m_Items;
  int m_CurSel = -1;
};

using ComboBoxModel = BasicComboBoxModel<std::string>;

}  // namespace platform::ui

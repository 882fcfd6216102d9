// The "LISTBOX" and "COMBOBOX" (drop-down list) window classes. A list box made by the W
// form keeps UTF-16 rows and its string messages carry UTF-16; otherwise GBK.
#include <optional>
#include <string>
#include <variant>

#include "platform/text/gbk.h"
#include "platform/ui/control_proc.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_box_model.h"
#include "platform/ui/paint_bridge.h"

namespace {

// What one list box keeps. Both models are built with the same sort flag, but string and selection
// messages touch just the one that `wide` picks, so `wide` must not change once rows exist.
struct ListState {
  bool wide = false;
  platform::ui::ListBoxModel narrow;
  platform::ui::ListBoxModelW utf16;
  HFONT font = nullptr;
  bool focused = false;
  explicit ListState(bool sorted) : narrow(sorted), utf16(sorted) {}
};

// Row height in pixels. Painting, hit testing, the visible row count and LB_GETITEMHEIGHT all take
// it from here, so a click lands on the row that was drawn there.
int ItemHeight(const ListState* s) { return platform::ui::LineHeight(s->font) + 4; }

void FitRows(HWND hwnd, ListState* s) {
  RECT r;
  ::GetClientRect(hwnd, &r);
  // Integer division drops a partly visible row: a client area 110 pixels high with 20-pixel rows
  // gives 5. Both models get the count, so this works whichever one is in use.
  int rows = (r.bottom - r.top) / ItemHeight(s);
  s->narrow.SetVisibleRows(rows);
  s->utf16.SetVisibleRows(rows);
}

// Applies `op` to whichever model the box uses.
template <typename Op>
LRESULT WithModel(ListState* s, Op op) {
  // Both branches are compiled, so `op` has to be a generic lambda that works on either model and
  // returns a value that converts to LRESULT.
  return s->wide ? op(s->utf16) : op(s->narrow);
}

// The text of a string message in the box's own form.
std::string NarrowArg(LPARAM l) {
  // The text is copied, so the caller's buffer need not outlive the message. A null pointer counts
  // as an empty string.
  return l ? std::string(reinterpret_cast<LPCSTR>(l)) : std::string();
}
std::u16string WideArg(LPARAM l) {
  return l ? std::u16string(reinterpret_cast<LPCWSTR>(l)) : std::u16string();
}

void Redraw(HWND hwnd) { ::InvalidateRect(hwnd, nullptr, TRUE); }

// A selection made by the user: the box moves it and tells its parent (LBS_NOTIFY).
void UserSelect(HWND hwnd, ListState* s, int index) {
  int count = WithModel(s, [](auto& m) { return m.GetCount(); });
  // An empty box must leave here: std::clamp below needs its upper bound to be no less than 0, and
  // count - 1 would be -1.
  if (count == 0) return;
  // Callers may pass an index outside the list and rely on this clamp. With 10 rows, Page Down
  // from row 8 by 5 asks for 13 and gets 9; Page Up from row 2 asks for -3 and gets 0.
  index = std::clamp(index, 0, count - 1);
  int before = WithModel(s, [](auto& m) { return m.GetCurSel(); });
  WithModel(s, [index](auto& m) { return m.SetCurSel(index); });
  Redraw(hwnd);
  // The parent hears of a real change only, so pressing Down on the last row stays silent.
  // SendMessage runs the parent's handler at once, which is why the new selection is stored first.
  if (index != before && (platform::ui::ControlStyle(hwnd) & LBS_NOTIFY))
    platform::ui::NotifyParent(hwnd, LBN_SELCHANGE);
}

struct ComboState {
  platform::ui::ComboBoxModel model;
  HFONT font = nullptr;
};

// Copies the selected row into the window text, so that reading the combo box's text gives the
// selection. Going straight to DefWindowProcA keeps the message out of the control's own
// procedure.
void ComboShowSelection(HWND hwnd, ComboState* s) {
  std::string text = s->model.SelectedText();
  ::DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  Redraw(hwnd);
}

}  // namespace

namespace platform::ui {

namespace {
// Carries CListBox::CreateW's request into ListBoxClass::Make. Per-thread storage is enough
// because WM_NCCREATE arrives on the thread that creates the window, and it keeps other threads'
// list boxes out of it.
thread_local bool t_NextListBoxWide = false;
// Reading the flag clears it, so one request widens one box.
bool TakeNextListBoxWide() {
  bool wide = t_NextListBoxWide;
  t_NextListBoxWide = false;
  return wide;
}

// Plugs the list box into ControlProc. It has no Created hook, as the window text plays no part in
// a list box.
struct ListBoxClass {
  using State = ListState;
  static constexpr const char* kName = "LISTBOX";
  static constexpr UINT kFirstMessage = 0x0180;  // LB_*
  static constexpr UINT kLastMessage = 0x01BF;
  // Rows are strings and the box never resizes itself to whole rows.
  static constexpr DWORD kBuiltStyles =
      LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  static State* Make(HWND hwnd) {
    // Sorting is settled here from the creation style; changing LBS_SORT on the window later does
    // not reach the models. ControlProc owns the returned state and deletes it on WM_NCDESTROY.
    auto* st = new State((platform::ui::ControlStyle(hwnd) & LBS_SORT) != 0);
    // This runs during WM_NCCREATE, so the text form is fixed before the first string message can
    // arrive.
    st->wide = IsUnicodeWindow(hwnd) || TakeNextListBoxWide();
    return st;
  }
  static void Paint(const ControlPaint& paint, HWND, State* s) {
    std::vector<std::string> rows;
    if (s->wide) {
      // DrawListBox takes GBK rows, so a wide box converts its rows on each paint and keeps the
      // UTF-16 originals untouched.
      for (const auto& r : s->utf16.Items()) rows.push_back(text::Utf16ToGbk(r));
    } else {
      rows = s->narrow.Items();
    }
    ListLook look{s->font, ItemHeight(s),
                  static_cast<int>(WithModel(s, [](auto& m) { return m.GetTopIndex(); })),
                  static_cast<int>(WithModel(s, [](auto& m) { return m.GetCurSel(); })),
                  s->focused};
    DrawListBox(paint, look, rows);
  }
  static std::optional<LRESULT> Handle(HWND hwnd, State* s, UINT message, WPARAM wParam,
                                       LPARAM lParam);
};

// A returned value ends the message. Leaving the switch by `break` yields nullopt, and ControlProc
// then passes the message to DefWindowProcA.
std::optional<LRESULT> ListBoxClass::Handle(HWND hwnd, ListState* s, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_SIZE:
      FitRows(hwnd, s);
      break;
    case WM_GETDLGCODE:
      // Asks the dialog manager to leave arrow keys and characters to the box; otherwise arrows
      // would move the focus between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case kLbIsUnicode:
      return s->wide ? TRUE : FALSE;
    case LB_ADDSTRING: {
      // The sender must already use the box's own text form, since the pointer is reinterpreted
      // without a check. CListBox asks IsUnicodeListBox first for this reason.
      LRESULT r =
          s->wide ? s->utf16.AddString(WideArg(lParam)) : s->narrow.AddString(NarrowArg(lParam));
      Redraw(hwnd);
      return r;
    }
    case LB_INSERTSTRING: {
      // The index travels as a WPARAM; casting back to int restores negative values such as -1.
      int at = static_cast<int>(wParam);
      LRESULT r = s->wide ? s->utf16.InsertString(at, WideArg(lParam))
                          : s->narrow.InsertString(at, NarrowArg(lParam));
      Redraw(hwnd);
      return r;
    }
    case LB_DELETESTRING: {
      LRESULT r =
          WithModel(s, [wParam](auto& m) { return m.DeleteString(static_cast<int>(wParam)); });
      Redraw(hwnd);
      return r;
    }
    case LB_RESETCONTENT:
      // The lambda returns 0 just to give WithModel a value to pass on.
      WithModel(s, [](auto& m) {
        m.ResetContent();
        return 0;
      });
      Redraw(hwnd);
      return 0;
    case LB_SETCURSEL: {
      // A selection set by the program sends no LBN_SELCHANGE, unlike one made through UserSelect.
      LRESULT r = WithModel(s, [wParam](auto& m) { return m.SetCurSel(static_cast<int>(wParam)); });
      Redraw(hwnd);
      return r;
    }
    case LB_GETCURSEL:
      return WithModel(s, [](auto& m) { return m.GetCurSel(); });
    case LB_GETCOUNT:
      return WithModel(s, [](auto& m) { return m.GetCount(); });
    case LB_GETTOPINDEX:
      return WithModel(s, [](auto& m) { return m.GetTopIndex(); });
    case LB_SETTOPINDEX: {
      LRESULT r =
          WithModel(s, [wParam](auto& m) { return m.SetTopIndex(static_cast<int>(wParam)); });
      Redraw(hwnd);
      return r;
    }
    case LB_GETTEXTLEN:
      // The length is in the model's own units, UTF-16 units or GBK bytes, without the terminator.
      return WithModel(s, [wParam](auto& m) { return m.GetTextLen(static_cast<int>(wParam)); });
    case LB_GETTEXT: {
      // The caller's buffer holds GetTextLen + 1 units, as the list box contract says.
      if (!lParam) return LB_ERR;
      if (s->wide) {
        std::u16string t;
        if (s->utf16.GetText(static_cast<int>(wParam), t) == LB_ERR) return LB_ERR;
        // The copied range leaves out the terminator, so the next line adds it. "abc" writes four
        // units and returns 3.
        std::copy(t.begin(), t.end(), reinterpret_cast<char16_t*>(lParam));
        reinterpret_cast<char16_t*>(lParam)[t.size()] = 0;
        return static_cast<LRESULT>(t.size());
      }
      std::string t;
      if (s->narrow.GetText(static_cast<int>(wParam), t) == LB_ERR) return LB_ERR;
      std::copy(t.begin(), t.end(), reinterpret_cast<char*>(lParam));
      reinterpret_cast<char*>(lParam)[t.size()] = 0;
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETITEMHEIGHT:
      return ItemHeight(s);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (::GetFocus() != hwnd) ::SetFocus(hwnd);
      CPoint p = CPoint::FromLParam(lParam);
      int index = WithModel(s, [&](auto& m) { return m.ItemFromY(p.y, ItemHeight(s)); });
      // A negative index means no row was hit: the click takes the focus but leaves the selection
      // alone.
      if (index >= 0) {
        UserSelect(hwnd, s, index);
        // The second press of a double click arrives as this message in place of WM_LBUTTONDOWN,
        // so it selects as well. LBN_DBLCLK follows a possible LBN_SELCHANGE, and the parent finds
        // the row already selected.
        if (message == WM_LBUTTONDBLCLK && (platform::ui::ControlStyle(hwnd) & LBS_NOTIFY))
          platform::ui::NotifyParent(hwnd, LBN_DBLCLK);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      int cur = WithModel(s, [](auto& m) { return m.GetCurSel(); });
      int page = WithModel(s, [](auto& m) { return m.VisibleRows(); });
      int count = WithModel(s, [](auto& m) { return m.GetCount(); });
      switch (wParam) {
        case VK_UP:
          UserSelect(hwnd, s, cur < 0 ? 0 : cur - 1);
          break;
        case VK_DOWN:
          // With no selection `cur` is -1, so Down picks row 0.
          UserSelect(hwnd, s, cur + 1);
          break;
        case VK_PRIOR:
          UserSelect(hwnd, s, cur - page);
          break;
        case VK_NEXT:
          UserSelect(hwnd, s, cur + page);
          break;
        case VK_HOME:
          UserSelect(hwnd, s, 0);
          break;
        case VK_END:
          UserSelect(hwnd, s, count - 1);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      int top = WithModel(s, [](auto& m) { return m.GetTopIndex(); });
      // HIWORD is unsigned, so the cast to short is what makes a downward turn negative: 0xFF88
      // becomes -120. The sign alone counts, giving three rows per message whatever the size of
      // the turn.
      int delta = static_cast<short>(HIWORD(wParam)) > 0 ? -3 : 3;
      WithModel(s, [&](auto& m) {
        // Keeps the top row inside the list. With 10 rows, down from 8 gives min(11, 9) = 9 and up
        // from 1 gives max(0, -2) = 0. In an empty box count - 1 is -1, and the outer max turns it
        // into 0.
        int t = std::max(0, std::min(top + delta, m.GetCount() - 1));
        return m.SetTopIndex(t);
      });
      Redraw(hwnd);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      Redraw(hwnd);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      // The row height depends on the font, so the visible row count has to be worked out again
      // after the new font is stored.
      FitRows(hwnd, s);
      return 0;
    default:
      break;
  }
  return std::nullopt;
}

constexpr DWORD kComboTypeMask = 0x3;  // simple, drop-down or drop-down list

// Plugs the combo box into ControlProc. Its texts are GBK throughout, with no wide variant as in
// the list box.
struct ComboBoxClass {
  using State = ComboState;
  static constexpr const char* kName = "COMBOBOX";
  static constexpr UINT kFirstMessage = 0x0140;  // CB_*
  static constexpr UINT kLastMessage = 0x016F;
  // A drop-down list of strings; it shows no list, so its height does not matter.
  static constexpr DWORD kBuiltStyles = kComboTypeMask | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
  static State* Make(HWND hwnd) {
    DWORD type = platform::ui::ControlStyle(hwnd) & kComboTypeMask;
    // Another type is reported but still created, and it then behaves as a drop-down list.
    if (type != CBS_DROPDOWNLIST)
      DRAVO_FIXME("ui", type, "COMBOBOX: type %u is not built (a drop-down list)", type);
    return new State;
  }
  static void Paint(const ControlPaint& paint, HWND hwnd, State* s) {
    DrawComboBox(paint, ::IsWindowEnabled(hwnd) != FALSE, s->font, s->model.SelectedText());
  }
  static std::optional<LRESULT> Handle(HWND hwnd, State* s, UINT message, WPARAM wParam,
                                       LPARAM lParam);
};

std::optional<LRESULT> ComboBoxClass::Handle(HWND hwnd, ComboState* s, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case CB_ADDSTRING:
      return s->model.AddString(NarrowArg(lParam));
    case CB_INSERTSTRING: {
      // Inserting is appending in this model when the index is -1 or the count.
      ComboBoxModel copy;
      int at = static_cast<int>(wParam);
      int n = s->model.GetCount();
      if (at == -1) at = n;
      // Checked before anything is built, so a bad index leaves the rows and the selection as they
      // were.
      if (at < 0 || at > n) return CB_ERR;
      std::string t;
      // Rebuilds the rows in order, slipping the new one in before row `at`. Inserting X at 1 into
      // A, B, C gives A, X, B, C; an index equal to the count is handled after the loop.
      for (int i = 0; i < n; ++i) {
        if (i == at) copy.AddString(NarrowArg(lParam));
        s->model.GetLBText(i, t);
        copy.AddString(t);
      }
      if (at == n) copy.AddString(NarrowArg(lParam));
      int sel = s->model.GetCurSel();
      // Keeps the same row selected: if B at 1 was selected and X goes in at 1, the selection
      // becomes 2. No selection (-1) is below any valid `at` and stays -1. The selected text is
      // unchanged, so the window text needs no update.
      copy.SetCurSel(sel >= at ? sel + 1 : sel);
      s->model = copy;
      return at;
    }
    case CB_DELETESTRING: {
      LRESULT r = s->model.DeleteString(static_cast<int>(wParam));
      // Deleting can take away the selected row, so the window text is refreshed from the model.
      ComboShowSelection(hwnd, s);
      return r;
    }
    case CB_RESETCONTENT:
      s->model.ResetContent();
      ComboShowSelection(hwnd, s);
      return 0;
    case CB_SETCURSEL: {
      LRESULT r = s->model.SetCurSel(static_cast<int>(wParam));
      ComboShowSelection(hwnd, s);
      return r;
    }
    case CB_GETCURSEL:
      return s->model.GetCurSel();
    case CB_GETCOUNT:
      return s->model.GetCount();
    case CB_GETLBTEXTLEN: {
      std::string t;
      return s->model.GetLBText(static_cast<int>(wParam), t);
    }
    case CB_GETLBTEXT: {
      std::string t;
      if (!lParam || s->model.GetLBText(static_cast<int>(wParam), t) == CB_ERR) return CB_ERR;
      std::copy(t.begin(), t.end(), reinterpret_cast<char*>(lParam));
      reinterpret_cast<char*>(lParam)[t.size()] = 0;
      return static_cast<LRESULT>(t.size());
    }
    case WM_LBUTTONDOWN:
      if (::GetFocus() != hwnd) ::SetFocus(hwnd);
      return 0;
    case WM_KEYDOWN: {
      int cur = s->model.GetCurSel();
      // Stays equal to `cur` for keys other than the arrows, so they fall through without a
      // notification.
      int next = cur;
      if (wParam == VK_DOWN || wParam == VK_RIGHT)
        next = std::min(cur + 1, s->model.GetCount() - 1);
      if (wParam == VK_UP || wParam == VK_LEFT) next = std::max(cur - 1, 0);
      // With 5 rows and row 4 selected, Down gives min(5, 4) = 4, so nothing is sent. In an empty
      // box Down gives -1, which equals `cur`.
      if (next != cur && next >= 0) {
        s->model.SetCurSel(next);
        ComboShowSelection(hwnd, s);
        // Sent last, so a parent that reads the index or the window text in its handler gets the
        // new selection.
        platform::ui::NotifyParent(hwnd, CBN_SELCHANGE);
      }
      return 0;
    }
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

// Call it right before creating the list box on the same thread; the flag waits for the next one
// made there.
void MakeNextListBoxWide() { t_NextListBoxWide = true; }

// Asks the box itself, because IsUnicodeWindow alone would miss a box made wide through
// MakeNextListBoxWide.
bool IsUnicodeListBox(HWND hwnd) { return ::SendMessageA(hwnd, kLbIsUnicode, 0, 0) == TRUE; }

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<ListBoxClass>(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<ComboBoxClass>(hwnd, message, wParam, lParam);
}

}  // namespace platform::ui

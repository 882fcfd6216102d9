/*
 * Registers the five standard control classes and implements the CWnd wrappers that drive them. A
 * Create call makes sure that the classes exist and then makes the window; from there nearly every
 * wrapper method is a message to that window, whose procedure holds the state, so the objects keep
 * no rows or text of their own. The list box wrappers first ask the window which text form it
 * uses, convert between GBK and UTF-16 to match, and only then send a string. Text is read in two
 * steps, the length and then a buffer of that length plus one.
 */
#include "platform/ui/controls.h"

#include "platform/text/gbk.h"
#include "platform/ui/paint_bridge.h"
#include "platform/win/input.h"

namespace platform::ui {

// Declared by hand, so the signatures and the namespace must match the definitions in the control
// sources, or the program does not link.
LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);

namespace {

bool RegisterControlClasses() {
  // The static local runs the registration once, even when several threads come here together;
  // later calls just return the stored result.
  static const bool done = [] {
    struct Kind {
      const char* name;
      WNDPROC proc;
    };
    const Kind kinds[] = {{"BUTTON", ButtonProc},
                          {"STATIC", StaticProc},
                          {"EDIT", EditProc},
                          {"LISTBOX", ListBoxProc},
                          {"COMBOBOX", ComboBoxProc}};
    for (const Kind& k : kinds) {
      WNDCLASSA wc{};
      // Without CS_DBLCLKS windows of these classes would get no WM_LBUTTONDBLCLK, and the list
      // box could not send LBN_DBLCLK.
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = k.proc;
      // Room for the one pointer that ControlProc stores at offset 0, the control's state.
      wc.cbWndExtra = sizeof(void*);
      wc.lpszClassName = k.name;
      RegisterClassA(&wc);
    }
    return true;
  }();
  return done;
}

// The classes exist from the library's load on, as the system's own do.
const bool g_ClassesAtLoad = RegisterControlClasses();

}  // namespace

// The Create methods call this although the classes are registered at load: a window made by
// another source file's global initializer may come before g_ClassesAtLoad is set.
void RegisterStandardControls() { RegisterControlClasses(); }

bool IsUnicodeWindow(HWND hwnd) { return ::IsWindowUnicode(hwnd) != FALSE; }

}  // namespace platform::ui

using platform::ui::RegisterStandardControls;

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BEGIN_MESSAGE_MAP(CButton, CWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CStatic, CWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CEdit, CWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CListBox, CWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CComboBox, CWnd)
END_MESSAGE_MAP()

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  RegisterStandardControls();
  return CreateEx(0, "BUTTON", caption, style | WS_CHILD, rect, parent, id);
}
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL pushed) { SendMessage(BM_SETSTATE, pushed ? 1 : 0); }
// The low byte holds the button type and its nearby flags; the window style bits above it are
// masked off.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFF; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
// Empty by default: a derived button that draws itself overrides it and is reached through
// OnChildNotify.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes the WM_DRAWITEM that the parent reflects back to the button. It counts as handled even
// when DrawItem draws nothing; other messages go to CWnd. `result` may be null.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result) *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  RegisterStandardControls();
  return CreateEx(0, "STATIC", text, style | WS_CHILD, rect, parent, id);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  RegisterStandardControls();
  return CreateEx(0, "EDIT", "", style | WS_CHILD, rect, parent, id);
}
// The third argument has no name and no effect. A start of -1 survives the trip through WPARAM and
// clears the selection, as EditClass::Handle compares it as an int.
void CEdit::SetSel(int start, int end, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
}
void CEdit::GetSel(int& start, int& end) const {
  // Uses the pointer form of EM_GETSEL, because the packed return value would cut positions to 16
  // bits. The zeros are what the caller gets if nothing writes to them.
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
void CEdit::ReplaceSel(LPCSTR text, BOOL canUndo) {
  SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
}
// The limit applies to later insertions through ReplaceSel, whose result makes the edit control
// send EN_MAXTEXT.
void CEdit::SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
BOOL CEdit::SetReadOnly(BOOL readOnly) {
  return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly ? 1 : 0));
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  RegisterStandardControls();
  return CreateEx(0, "LISTBOX", "", style | WS_CHILD, rect, parent, id);
}

BOOL CListBox::CreateW(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  RegisterStandardControls();
  // Must come directly before the creation call: ListBoxClass::Make consumes the flag during
  // WM_NCCREATE, and another list box made in between on this thread would take it instead.
  platform::ui::MakeNextListBoxWide();
  // The rectangle holds edges while the call wants a size: left 10 and right 110 give a width of
  // 100. The child's id travels in the menu argument.
  HWND h = ::CreateWindowExW(0, u"LISTBOX", u"", style | WS_CHILD, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top,
                             parent ? parent->m_hWnd : nullptr,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  // The window was made outside CreateEx, so it still has to be attached to this object. A failed
  // creation gives FALSE.
  return h ? SubclassWindow(h) : FALSE;
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) {
  // Passing -1 clears the selection; the cast to WPARAM and back to int in the handler keeps the
  // sign. No LBN_SELCHANGE follows.
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) {
  return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}

int CListBox::AddString(LPCSTR text) {
  // The form is asked for on each call, since the object does not remember whether Create or
  // CreateW made the window. GBK bytes sent to a wide box would be read as UTF-16.
  if (platform::ui::IsUnicodeListBox(m_hWnd)) {
    std::u16string w = platform::text::GbkToUtf16(text ? text : "");
    // `w` has to live until SendMessage returns. It does, and the handler makes its own copy of
    // the text.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str())));
  }
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int CListBox::AddString(LPCWSTR text) {
  // Null becomes an empty row, as in the GBK overload.
  std::u16string w = text ? text : u"";
  if (platform::ui::IsUnicodeListBox(m_hWnd)) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str())));
  }
  // A narrow box stores GBK, so characters outside that set cannot be kept in it as they are.
  std::string g = platform::text::Utf16ToGbk(w);
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g.c_str())));
}

int CListBox::InsertString(int index, LPCSTR text) {
  // Same choice of text form as in AddString.
  if (platform::ui::IsUnicodeListBox(m_hWnd)) {
    std::u16string w = platform::text::GbkToUtf16(text ? text : "");
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(w.c_str())));
  }
  return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text ? text : "")));
}

int CListBox::DeleteString(UINT index) {
  return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetTextLen(int index) const {
  return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

int CListBox::GetText(int index, std::u16string& text) const {
  // Cleared first, so a caller who ignores LB_ERR finds an empty string and not the previous row.
  text.clear();
  // The length is in the box's own units, so it fits whichever buffer is chosen below.
  int n = GetTextLen(index);
  if (n < 0) return LB_ERR;
  if (platform::ui::IsUnicodeListBox(m_hWnd)) {
    // One unit more than the length, because the LB_GETTEXT handler writes a terminator. The
    // resize afterwards cuts it off, so it does not become part of the string.
    std::u16string buf(static_cast<size_t>(n) + 1, u'\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<size_t>(n));
    text = buf;
  } else {
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<size_t>(n));
    text = platform::text::GbkToUtf16(buf);
  }
  // Counts UTF-16 units, which can differ from `n`: a single Chinese character in a narrow box has
  // n = 2 bytes but returns 1.
  return static_cast<int>(text.size());
}

int CListBox::GetText(int index, CString& text) const {
  text.Empty();
  if (platform::ui::IsUnicodeListBox(m_hWnd)) {
    std::u16string w;
    // A wide box is read through the UTF-16 overload and then converted. The result is a GBK
    // length, so one Chinese character gives 1 there and 2 here.
    if (GetText(index, w) < 0) return LB_ERR;
    text = CString(platform::text::Utf16ToGbk(w));
    return text.GetLength();
  }
  int n = GetTextLen(index);
  if (n < 0) return LB_ERR;
  // A narrow box needs no conversion, so it is read directly instead of going to UTF-16 and back.
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(static_cast<size_t>(n));
  text = CString(buf);
  return n;
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  RegisterStandardControls();
  return CreateEx(0, "COMBOBOX", "", style | WS_CHILD, rect, parent, id);
}
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
int CComboBox::AddString(LPCSTR text) {
  // No text form is asked for, as it is in CListBox: the combo box handler reads its strings as
  // GBK.
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}
int CComboBox::InsertString(int index, LPCSTR text) {
  // An index of -1 appends, and one beyond the count gives CB_ERR.
  return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text ? text : "")));
}
int CComboBox::DeleteString(UINT index) {
  return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
void CComboBox::GetLBText(int index, CString& text) const {
  text.Empty();
  int n = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
  // There is no return value, so a bad index shows as an empty `text`, which was cleared above.
  if (n < 0) return;
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(static_cast<size_t>(n));
  text = CString(buf);
}

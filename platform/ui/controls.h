// The standard controls: the window classes "BUTTON", "STATIC", "EDIT", "LISTBOX" and
// "COMBOBOX" (registered once per process by RegisterStandardControls), and the class
// library's objects over them (CButton, CStatic, CEdit, CListBox, CComboBox).
//
// Buttons: a left press takes the focus and the capture and shows the button pushed; the
// release inside sends WM_COMMAND (id, BN_CLICKED) to the parent, outside it sends nothing.
// Space works the same way. Auto check boxes toggle, auto radio buttons check themselves and
// uncheck the other auto radio buttons of their WS_GROUP group. An owner-drawn button paints
// by sending WM_DRAWITEM to its parent (which reflects it to the button's object).
// A list box made by CListBox::CreateW takes and gives UTF-16 text in its string messages.
#pragma once

#include <string>

#include "platform/ui/control_consts.h"
#include "platform/ui/wnd.h"

namespace platform::ui {
void RegisterStandardControls();
// True when the window's class is a W class (its text messages carry UTF-16).
bool IsUnicodeWindow(HWND hwnd);
// List boxes: the next one made on this thread keeps UTF-16 rows (CListBox::CreateW), and
// whether a list box does.
void MakeNextListBoxWide();
bool IsUnicodeListBox(HWND hwnd);
constexpr UINT kLbIsUnicode = 0x01FE;  // private query of the list box class
}  // namespace platform::ui

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  using CWnd::Create;
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL pushed);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // Owner-drawn buttons: called with the reflected WM_DRAWITEM.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  DECLARE_MESSAGE_MAP()
};

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  using CWnd::Create;
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

  DECLARE_MESSAGE_MAP()
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  void ReplaceSel(LPCSTR text, BOOL canUndo = FALSE);
  void SetLimitText(UINT max);
  void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
  BOOL SetReadOnly(BOOL readOnly = TRUE);

  DECLARE_MESSAGE_MAP()
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The same, made by the W form: its messages carry UTF-16 text (the Unicode build).
  BOOL CreateW(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  // Text in either form; converted when the box holds the other one.
  int AddString(LPCSTR text);
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetText(int index, CString& text) const;
  int GetText(int index, std::u16string& text) const;
  int GetTextLen(int index) const;

  DECLARE_MESSAGE_MAP()
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int AddString(LPCSTR text);
  int InsertString(int index, LPCSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  void GetLBText(int index, CString& text) const;

  DECLARE_MESSAGE_MAP()
};

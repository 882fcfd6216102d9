/*
 * Moves values between a dialog's controls and its variables, in the direction set by
 * m_bSaveAndValidate. UpdateData makes a CDataExchange and hands it to DoDataExchange, where the
 * DDX_ and DDV_ functions are called. PrepareCtrl and PrepareEditCtrl record the control in use,
 * and a DDV_ check relies on that record, so it must come straight after the DDX_ call for its
 * value. A failed check throws, which ends the exchange and makes UpdateData return FALSE.
 */
#include "platform/ui/ddx.h"

#include <cstdio>
#include <string>

#include "platform/diag/diag.h"
#include "platform/text/name_case.h"
#include "platform/ui/afx_message_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/ddx_rules.h"
#include "platform/ui/dialog_manager.h"

namespace {
// Thrown by CDataExchange::Fail and caught by UpdateData.
struct DataExchangeFailure {};

std::string TextOf(HWND h) {
  int n = ::GetWindowTextLengthA(h);
  std::string t(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
  t.resize(static_cast<size_t>(::GetWindowTextA(h, t.data(), static_cast<int>(t.size()))));
  return t;
}
}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (!h) DRAVO_WARN("ui", "data exchange: the dialog has no control %d", id);
  // Recorded even when the control is missing, so a later Fail can't move the focus to an earlier
  // field.
  m_idLastControl = id;
  m_bEditLastControl = false;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = true;
  return h;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl) {
    if (HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
      ::SetFocus(h);
      // 0 to -1 selects the whole text, so typing replaces the refused entry.
      if (m_bEditLastControl) ::SendMessageA(h, EM_SETSEL, 0, -1);
    }
  }
  throw DataExchangeFailure{};
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const DataExchangeFailure&) {
    // Variables saved before the failing field keep their new values; nothing is rolled back.
    return FALSE;
  }
  return TRUE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // An exchange can run many times over the same dialog, so a control already attached isn't
  // subclassed again.
  if (control.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (h) control.SubclassWindow(h);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    int v = 0;
    // value is written only after the text parses, so a refused entry leaves it as it was.
    if (!platform::ui::ParseDialogInt(TextOf(h), v)) {
      AfxMessageBox(platform::ui::IntegerPromptText().c_str(), MB_ICONEXCLAMATION);
      dx->Fail();
    }
    value = v;
  } else {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    ::SetWindowTextA(h, buf);
  }
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    int v = 0;
    // Negative numbers are refused because the cast below would turn -1 into 4294967295.
    if (!platform::ui::ParseDialogInt(TextOf(h), v) || v < 0) {
      AfxMessageBox(platform::ui::IntegerPromptText().c_str(), MB_ICONEXCLAMATION);
      dx->Fail();
    }
    value = static_cast<UINT>(v);
  } else {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u", value);
    ::SetWindowTextA(h, buf);
  }
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND h = dx->PrepareEditCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    value = CString(TextOf(h));
  else
    ::SetWindowTextA(h, value.GetString());
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageA(h, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
  }
}

// id names the group's first button, and value is a zero-based place among its radio buttons,
// other controls not counted: for radio, label, radio with the last one checked, value is 1.
// Saving gives -1 when none is checked; filling with -1 unchecks them all.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  if (!first) return;
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // The first button may carry WS_GROUP itself, so only later ones end the walk.
    if (h != first && (::GetWindowLongPtrA(h, GWL_STYLE) & WS_GROUP)) break;
    UINT code = static_cast<UINT>(::SendMessageA(h, WM_GETDLGCODE, 0, 0));
    bool radio = (code & DLGC_RADIOBUTTON) != 0;
    // An owner-drawn radio button of a client class still counts as a member.
    if (!radio) {
      // These bits name a button type only in the BUTTON class, hence the class check. Any
      // owner-drawn button in the group takes an index.
      DWORD type = static_cast<DWORD>(::GetWindowLongPtrA(h, GWL_STYLE)) & BS_TYPEMASK;
      char cls[16] = {};
      ::GetClassNameA(h, cls, sizeof cls);
      radio = platform::text::SameNameIgnoringCase(cls, "BUTTON") && type == BS_OWNERDRAW;
    }
    if (!radio) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageA(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  // With nothing selected the saved index is CB_ERR (-1), and filling with -1 clears the
  // selection.
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageA(h, LB_GETCURSEL, 0, 0));
  else
    ::SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
  // Both limits are allowed values: with 1 to 10, 10 passes and 11 fails.
  if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
  AfxMessageBox(platform::ui::IntegerRangeText(min, max).c_str(), MB_ICONEXCLAMATION);
  dx->Fail();
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max) {
  if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
  AfxMessageBox(
      platform::ui::IntegerRangeText(static_cast<int>(min), static_cast<int>(max)).c_str(),
      MB_ICONEXCLAMATION);
  dx->Fail();
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (!dx->m_bSaveAndValidate) {
    if (dx->m_idLastControl) {
      if (HWND h = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl))
        ::SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
    return;
  }
  // Lengths are in bytes, so a double-byte character uses two of maxChars. The failure shows no
  // message, only the focus and selection set by Fail.
  if (value.GetLength() > maxChars) dx->Fail();
}

// Dialog data exchange: DoDataExchange moves values between members and controls in both
// directions (UpdateData(FALSE) loads the controls, UpdateData(TRUE) saves and validates).
// A refused field shows the standard message, puts the focus on the field and makes
// UpdateData answer FALSE, so the dialog stays open. DDX_Control binds a template's control
// to the member object (subclassing it) the first time.
#pragma once

#include "platform/ui/cstring.h"
#include "platform/ui/wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  bool m_bEditLastControl = false;

  // The control's window (null, with a warning on the diagnostics channel, when the dialog
  // has no such id).
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Ends the exchange as failed: the focus goes to the last prepared control.
  [[noreturn]] void Fail();
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// `id` is the first radio button of its group; the value is the index of the checked one
// (-1 when none).
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);

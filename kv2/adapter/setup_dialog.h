// CGameSetupDlg: the adapter's own setup dialog (template 7006): sound, watching allowed and
// the dialect voice, each a check box. Modal only: the caller sets the three members, calls
// DoModal and reads them back when it answers IDOK.
#pragma once

#include "platform/ui/dialog.h"

class CGameSetupDlg : public CDialog {
  DECLARE_DYNAMIC(CGameSetupDlg)

 public:
  enum : UINT { IDD = 7006 };
  enum : int { IDC_DIALECT = 7003, IDC_WATCHING = 7004, IDC_SOUND = 7005 };

  explicit CGameSetupDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  int m_Sound = 0;
  int m_Watching = 0;
  int m_Dialect = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
};

#include "kv2/adapter/setup_dialog.h"

#include "platform/text/gbk.h"

IMPLEMENT_DYNAMIC(CGameSetupDlg, CDialog)

void CGameSetupDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, IDC_SOUND, m_Sound);
  DDX_Check(dx, IDC_WATCHING, m_Watching);
  DDX_Check(dx, IDC_DIALECT, m_Dialect);
}

void CGameSetupDlg::OnOK() {
  // CDialog::OnOK takes the check states into the members, then ends with IDOK.
  CDialog::OnOK();
}

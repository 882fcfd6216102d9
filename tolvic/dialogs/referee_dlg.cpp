/*
 * Lets a referee pick the outcome by radio button, with a draw preselected, and keeps the choice
 * for the caller to read.
 */
#include "tolvic/dialogs/referee_dlg.h"

#include "tolvic/dialogs/dialog_ids.h"
#include "tolvic/dialogs/dialog_templates.h"

namespace tolvic {

namespace ids = dialog_ids;

CRefereeDlg::CRefereeDlg(CWnd* parent) : CDialog(ids::kRefereeDlg, parent) {
  RegisterDialogTemplates();
}

BOOL CRefereeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(ids::kRedWins, ids::kDrawn, ids::kDrawn);
  return TRUE;
}

void CRefereeDlg::OnOK() {
  if (IsDlgButtonChecked(ids::kRedWins)) {
    // This is the Verdict value 0; the control id of the same name needs the ids:: prefix.
    m_Verdict = kRedWins;
  } else if (IsDlgButtonChecked(ids::kBlackWins)) {
    m_Verdict = kBlackWins;
  } else if (IsDlgButtonChecked(ids::kDrawn)) {
    m_Verdict = kDraw;
  }
  EndDialog(IDOK);
}

}  // namespace tolvic

/*
 * Edits switches and the save option kept in the settings store. Values travel from the store to
 * members to controls on opening, and back through UpdateData on OK, ahead of the writes.
 */
#include "tolvic/dialogs/settings_dlg.h"

#include "tolvic/dialogs/dialog_ids.h"
#include "tolvic/dialogs/dialog_templates.h"
#include "tolvic/dialogs/settings_store.h"

namespace tolvic {

using namespace dialog_ids;

CSettingsDlg::CSettingsDlg(CWnd* parent) : CDialog(kSettingsDlg, parent) {
  RegisterDialogTemplates();
}

BOOL CSettingsDlg::OnInitDialog() {
  // Stored values are read before the base call, since that call copies the members to the
  // controls.
  m_Sound = settings::ReadSwitch(settings::kEnableSound, 1);
  m_NewBoard = settings::ReadSwitch(settings::kEnableNewBoard, 1);
  m_FlashWindow = settings::ReadSwitch(settings::kFlashWindow, 0);
  m_Animate = settings::ReadSwitch(settings::kAnimateChess, 1);
  m_SaveOption = settings::Read(settings::kSaveOption, 0);
  if (m_SaveOption < 0 || m_SaveOption > 2) m_SaveOption = 0;  // a stored value of no option
  return CDialog::OnInitDialog();                              // loads the controls
}

void CSettingsDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, kSettingSound, m_Sound);
  DDX_Check(dx, kSettingNewBoard, m_NewBoard);
  DDX_Check(dx, kSettingFlash, m_FlashWindow);
  DDX_Check(dx, kSettingAnimate, m_Animate);
  // Exchanges the index of the checked button in the group starting at kSaveAlwaysAsk, so button
  // order defines the stored number 0, 1 or 2.
  DDX_Radio(dx, kSaveAlwaysAsk, m_SaveOption);
}

void CSettingsDlg::OnOK() {
  // On failure the dialog stays open and the store is untouched.
  if (!UpdateData(TRUE)) return;
  settings::Write(settings::kSaveOption, m_SaveOption);
  settings::Write(settings::kEnableNewBoard, m_NewBoard);
  settings::Write(settings::kFlashWindow, m_FlashWindow);
  settings::Write(settings::kAnimateChess, m_Animate);
  EndDialog(IDOK);
}

}  // namespace tolvic

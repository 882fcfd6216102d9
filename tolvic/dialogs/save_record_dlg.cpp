/*
 * Asks whether to save a finished game and what to do next time. An option click only enables the
 * apply button; the store is written by StoreOption, reached from apply and save alone. The stored
 * number is the same setting that CSettingsDlg reads and writes, so its values must agree in both.
 */
#include "tolvic/dialogs/save_record_dlg.h"

#include "platform/text/gbk.h"
#include "tolvic/dialogs/dialog_ids.h"
#include "tolvic/dialogs/settings_store.h"

namespace tolvic {

using namespace dialog_ids;

CSaveRecordDlg::CSaveRecordDlg(CWnd* parent)
    : CCountdownDialog(kSaveRecordDlg, parent, GBK_TEXT("保存棋局－%d")) {}

void CSaveRecordDlg::DoDataExchange(CDataExchange* dx) {
  CCountdownDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_Save);
  DDX_Control(dx, IDCANCEL, m_Discard);
  DDX_Control(dx, kSaveApply, m_Apply);
  DDX_Control(dx, kSaveOptionAsk, m_Options[0]);
  DDX_Control(dx, kSaveOptionAuto, m_Options[1]);
  DDX_Control(dx, kSaveOptionNever, m_Options[2]);
  DDX_Control(dx, kSaveQuestion, m_Question);
}

BOOL CSaveRecordDlg::OnInitDialog() {
  CCountdownDialog::OnInitDialog();
  m_Save.LoadImages(461, 462, 459, 460, -1);
  m_Save.MoveWindow(30, 120, 68, 30);
  m_Discard.LoadImages(448, 445, 446, 447, -1);
  m_Discard.MoveWindow(105, 120, 68, 30);
  m_Apply.LoadImages(465, 458, 463, 464, -1);
  m_Apply.MoveWindow(180, 120, 68, 30);
  m_Options[0].SetCheck(1);
  // There is nothing new to apply until OnOption runs; OnApply disables the button again.
  m_Apply.EnableWindow(FALSE);
  StartCountdown();
  CenterWindow(m_pParentWnd);
  return TRUE;
}

// Checks from the last option down; with none checked the answer is 0, always ask.
int CSaveRecordDlg::ChosenOption() const {
  if (m_Options[2].GetCheck()) return 2;
  if (m_Options[1].GetCheck()) return 1;
  return 0;
}

void CSaveRecordDlg::StoreOption() { settings::Write(settings::kSaveOption, ChosenOption()); }

void CSaveRecordDlg::OnOption() { m_Apply.EnableWindow(TRUE); }

void CSaveRecordDlg::OnApply() {
  StoreOption();
  m_Apply.EnableWindow(FALSE);
}

void CSaveRecordDlg::OnOK() {
  // The choice is read from the radio buttons, so it is stored before the dialog ends.
  StoreOption();
  EndDialog(1);
}

void CSaveRecordDlg::OnCancel() { EndDialog(0); }

BEGIN_MESSAGE_MAP(CSaveRecordDlg, CCountdownDialog)
ON_BN_CLICKED(kSaveApply, OnApply)
ON_BN_CLICKED(kSaveOptionAsk, OnOption)
ON_BN_CLICKED(kSaveOptionAuto, OnOption)
ON_BN_CLICKED(kSaveOptionNever, OnOption)
END_MESSAGE_MAP()

}  // namespace tolvic

// CSaveRecordDlg: the question at the end of a game whether to save the record, with what
// to do next time ("SaveOption": 0 always ask, 1 save without asking, 2 neither). Opens with
// the first option chosen whatever is stored; "应用" stores the choice and stays, "保存"
// stores it and ends with 1; "放弃", Esc and the countdown end with 0 and store nothing.
#pragma once

#include <array>

#include "tolvic/controls/image_button.h"
#include "tolvic/controls/round_button.h"
#include "tolvic/controls/transparent_static.h"
#include "tolvic/dialogs/countdown_dialog.h"

namespace tolvic {

class CSaveRecordDlg : public CCountdownDialog {
 public:
  explicit CSaveRecordDlg(CWnd* parent = nullptr);

  // The option the radio buttons show now (0, 1 or 2).
  int ChosenOption() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnApply();
  void OnOption();
  DECLARE_MESSAGE_MAP()

 private:
  void StoreOption();

  CImageButton m_Save, m_Discard, m_Apply;
  std::array<CRoundCheckButton, 3> m_Options;
  CTransparentStatic m_Question;
};

}  // namespace tolvic

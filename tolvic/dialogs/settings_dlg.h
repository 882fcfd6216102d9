// CSettingsDlg: the client's settings (sound, new board, window flash, animation, and what
// happens to the record at the end of a game). Opens with the stored values, writes them on
// OK except the sound switch, which its caller writes; Cancel writes nothing.
#pragma once

#include "platform/ui/dialog.h"

namespace tolvic {

class CSettingsDlg : public CDialog {
 public:
  explicit CSettingsDlg(CWnd* parent = nullptr);

  // After OK: each 0 or 1, and the save option 0, 1 or 2.
  int m_Sound = 1;
  int m_NewBoard = 1;
  int m_FlashWindow = 0;
  int m_Animate = 1;
  int m_SaveOption = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
};

}  // namespace tolvic

// CRefereeDlg: the referee's verdict (red wins, black wins, draw), standard radio buttons.
#pragma once

#include "platform/ui/dialog.h"

namespace tolvic {

class CRefereeDlg : public CDialog {
 public:
  enum Verdict { kRedWins = 0, kBlackWins = 1, kDraw = 2 };

  explicit CRefereeDlg(CWnd* parent = nullptr);
  int GetVerdict() const { return m_Verdict; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_Verdict = kDraw;
};

}  // namespace tolvic

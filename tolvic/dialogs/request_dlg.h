// CRequestDlg: a question to agree to or refuse (a draw offer, a take-back, the repetition
// draw), with its countdown. DoModal: 1 agree; 0 refuse, Esc or the countdown's end.
#pragma once

#include <string>

#include "tolvic/controls/image_button.h"
#include "tolvic/controls/label.h"
#include "tolvic/dialogs/countdown_dialog.h"

namespace tolvic {

class CRequestDlg : public CCountdownDialog {
 public:
  static constexpr size_t kTextBuffer = 1024;

  // The question (GBK) is kept within its 1024-byte buffer.
  CRequestDlg(CWnd* parent, const std::string& question);

  void SetPosition(int x, int y);
  // Centre the dialog on its parent when it opens.
  void SetCenter() { m_Center = true; }
  const std::string& Question() const { return m_Question; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnCancel() override;
  void OnAgree();
  void OnRefuse();
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_Question;
  int m_X = 0, m_Y = 0;
  bool m_Center = false;
  CImageButton m_Agree, m_Refuse;
  CLabel m_Text;
};

}  // namespace tolvic

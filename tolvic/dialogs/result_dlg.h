// CResultDlg: the game result, with both players' names and scores and a note; closes
// itself after its countdown. DoModal: 1 for OK, 0 for the countdown or Esc.
#pragma once

#include <string>

#include "tolvic/controls/image_button.h"
#include "tolvic/controls/label.h"
#include "tolvic/controls/transparent_static.h"
#include "tolvic/dialogs/countdown_dialog.h"

namespace tolvic {

class CResultDlg : public CCountdownDialog {
 public:
  static constexpr size_t kTextBuffer = 1024;

  explicit CResultDlg(CWnd* parent = nullptr);

  // All texts GBK; the result text is kept within its 1024-byte buffer.
  void SetResultText(const std::string& text);
  void SetNames(const std::string& name1, const std::string& name2);
  void SetScores(int score1, int score2);
  void SetNote(const std::string& text);
  // Screen position; x 0 keeps the template's place.
  void SetPosition(int x, int y);

  const std::string& ResultText() const { return m_ResultText; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  std::string m_ResultText;
  std::string m_Name1, m_Name2, m_Note;
  int m_Score1 = 0, m_Score2 = 0;
  int m_X = 0, m_Y = 0;
  CImageButton m_Ok;
  CTransparentStatic m_Result;
  CLabel m_Line1, m_Line2, m_NoteLabel;
};

}  // namespace tolvic

/*
 * Shows a finished game's result, both players' scores and a note under a countdown. The setters
 * only store values; OnInitDialog formats them into the labels once, so they must be called before
 * the dialog is shown.
 */
#include "tolvic/dialogs/result_dlg.h"

#include "platform/text/gbk.h"
#include "platform/text/gbk_cut.h"
#include "tolvic/dialogs/dialog_ids.h"

namespace tolvic {

using namespace dialog_ids;

CResultDlg::CResultDlg(CWnd* parent)
    : CCountdownDialog(kResultDlg, parent, GBK_TEXT("棋局结束－%d")) {}

void CResultDlg::SetResultText(const std::string& text) {
  m_ResultText = std::string(platform::text::CutGbk(text, kTextBuffer - 1));
}
void CResultDlg::SetNames(const std::string& name1, const std::string& name2) {
  m_Name1 = name1;
  m_Name2 = name2;
}
void CResultDlg::SetScores(int score1, int score2) {
  m_Score1 = score1;
  m_Score2 = score2;
}
void CResultDlg::SetNote(const std::string& text) { m_Note = text; }
void CResultDlg::SetPosition(int x, int y) {
  m_X = x;
  m_Y = y;
}

void CResultDlg::DoDataExchange(CDataExchange* dx) {
  CCountdownDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_Ok);
  DDX_Control(dx, kResultLine, m_Result);
  DDX_Control(dx, kResultName1, m_Line1);
  DDX_Control(dx, kResultName2, m_Line2);
  DDX_Control(dx, kResultNote, m_NoteLabel);
}

BOOL CResultDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which binds the label and button members used below.
  CCountdownDialog::OnInitDialog();
  if (m_X != 0) MoveTo(m_X, m_Y);
  CString line;
  // The %s arguments need c_str(), as a printf-style call cannot take a std::string. Name "A" with
  // score 3 gives "A 得分: 3".
  line.Format(GBK_TEXT("%s 得分: %d").c_str(), m_Name1.c_str(), m_Score1);
  m_Line1.SetText(line.Str());
  line.Format(GBK_TEXT("棋局结束，%s").c_str(), m_ResultText.c_str());
  m_Result.SetWindowText(line);
  line.Format(GBK_TEXT("%s 得分: %d").c_str(), m_Name2.c_str(), m_Score2);
  m_Line2.SetText(line.Str());
  m_NoteLabel.SetText(m_Note);
  m_Ok.LoadImages(444, 441, 442, 443, -1);
  m_Ok.MoveWindow(100, 145, 68, 30);
  StartCountdown();
  return TRUE;
}

void CResultDlg::OnOK() { EndDialog(1); }
// Gives 0 rather than the usual IDCANCEL, which is 2, so a caller can test the result as true or
// false.
void CResultDlg::OnCancel() { EndDialog(0); }

}  // namespace tolvic

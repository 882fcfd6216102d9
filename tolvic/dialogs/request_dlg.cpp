/*
 * Puts a question to the player under a countdown. Text, position and centring are stored before
 * the dialog is shown and applied in OnInitDialog, so changing them later has no effect on the
 * open window.
 */
#include "tolvic/dialogs/request_dlg.h"

#include "platform/text/gbk.h"
#include "platform/text/gbk_cut.h"
#include "tolvic/dialogs/dialog_ids.h"

namespace tolvic {

using namespace dialog_ids;

// GBK characters can take two bytes, so the limit of 1023 bytes goes through CutGbk rather than a
// plain substr.
CRequestDlg::CRequestDlg(CWnd* parent, const std::string& question)
    : CCountdownDialog(kRequestDlg, parent, GBK_TEXT("请求－%d")),
      m_Question(std::string(platform::text::CutGbk(question, kTextBuffer - 1))) {}

void CRequestDlg::SetPosition(int x, int y) {
  m_X = x;
  m_Y = y;
}

void CRequestDlg::DoDataExchange(CDataExchange* dx) {
  CCountdownDialog::DoDataExchange(dx);
  DDX_Control(dx, kRequestAgree, m_Agree);
  DDX_Control(dx, kRequestRefuse, m_Refuse);
  DDX_Control(dx, kRequestText, m_Text);
}

BOOL CRequestDlg::OnInitDialog() {
  CCountdownDialog::OnInitDialog();
  if (m_X != 0) MoveTo(m_X, m_Y);
  m_Text.SetTextColor(RGB(0, 0, 0));
  m_Text.SetText(m_Question);
  m_Agree.LoadImages(452, 453, 450, 451, -1);
  m_Agree.MoveWindow(50, 40, 52, 30);
  m_Refuse.LoadImages(456, 449, 454, 455, -1);
  m_Refuse.MoveWindow(150, 40, 52, 30);
  StartCountdown();
  // Comes after MoveTo, so centring wins when a position was also set.
  if (m_Center) CenterWindow(m_pParentWnd);
  return TRUE;
}

void CRequestDlg::OnAgree() { EndDialog(1); }
void CRequestDlg::OnRefuse() { EndDialog(0); }
void CRequestDlg::OnCancel() { EndDialog(0); }

BEGIN_MESSAGE_MAP(CRequestDlg, CCountdownDialog)
ON_BN_CLICKED(kRequestAgree, OnAgree)
ON_BN_CLICKED(kRequestRefuse, OnRefuse)
END_MESSAGE_MAP()

}  // namespace tolvic

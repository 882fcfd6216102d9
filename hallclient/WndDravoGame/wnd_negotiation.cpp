// The time-rule negotiation of dravo-hall: the red side proposes game, step and read time,
// the black side agrees or refuses; the waiting side sees a small box meanwhile. dravo-pellum
// has no negotiation (and no hall dialogs to show it with).
#include "hallclient/WndDravoGame/wnd_dravo_game.h"

#if !DRAVO_PELLUM

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/dlg_set_time.h"
#include "hallclient/WndDravoGame/response_to_settime.h"
#include "platform/text/gbk.h"
#include "platform/ui/afx_message_box.h"

namespace {

// The number tells the failing place apart: 1 and 4 are the time dialogs of the red and black
// side, 2 and 3 the wait boxes shown by OnSetTimeRed and OnSetTimeBlack. Failure(2) ends in
// "-(2)".
std::string Failure(int n) {
  return GBK_TEXT("规则设置框弹出失败，请重新启动大厅!-(") + std::to_string(n) + ")";
}

}  // namespace

// One dialog object serves both sides and is run again for each negotiation. The window owns it
// until FreeNegotiationDialogs.
void CWndDravoGame::MakeNegotiationDialogs() { m_pDlgSetTime = new CDlgSetTime(this, ThemeColour()); }

void CWndDravoGame::FreeNegotiationDialogs() {
  DestroyWaitBox();
  delete m_pDlgSetTime;
  m_pDlgSetTime = nullptr;
}

// The object exists between runs too, so only a live window handle means that the dialog is open.
bool CWndDravoGame::SetTimeDialogOpen() const { return m_pDlgSetTime && m_pDlgSetTime->m_hWnd; }

// The result surfaces as the return value of the DoModal call still waiting in OnSetTimeRed or
// OnSetTimeBlack. There 0 matches no branch, so ShowRoundResult can close the dialog without a
// message being sent.
void CWndDravoGame::EndSetTimeDialog(int result) {
  if (!SetTimeDialogOpen()) return;
  if (result == 2) {
    m_pDlgSetTime->OnQuit();
  } else {
    m_pDlgSetTime->EndDialog(result);
  }
}

// The server asks the red side for the time rules.
void CWndDravoGame::OnSetTimeRed() {
  // The clocks stop before the watcher test, so a watcher's stop as well. OnTimeSettled starts the
  // timer again.
  KillTimer(kTimerPlay);
  m_Ticker.Stop();
  if (IsWatcher()) return;
  // The black side gets this notification too, but only waits: it sees the box until
  // OnSetTimeBlack, OnTimeSettled or OnTimeDismissed takes it down.
  if (m_pGameModule->m_BlackFlag == 1) {
    ShowWaitBox(Failure(2).c_str());
    return;
  }
  m_pDlgSetTime->m_bEditable = 1;
  m_pDlgSetTime->SetDefault();
  // DoModal keeps dispatching messages while it waits, so other notifications can arrive in this
  // window and end the dialog through EndSetTimeDialog.
  const INT_PTR answer = m_pDlgSetTime->DoModal();
  if (answer == 1) {
    const hallclient::wnd::TimeProposal p = m_pDlgSetTime->Totals();
    {
      // The inner block lets the lock go before the proposal is sent.
      auto lock = m_pGameModule->m_Logic.Lock();
      m_pGameModule->m_Logic.m_GameTime = p.gameSeconds;
      m_pGameModule->m_Logic.m_StepTime = p.stepSeconds;
      m_pGameModule->m_Logic.m_ReadTime = p.readSeconds;
    }
    m_pGameModule->SendTimeSetting(p.gameSeconds, p.stepSeconds, p.readSeconds, 0);
  } else if (answer == 2) {
    m_pGameModule->SendTimeSettingCancel();
  } else if (answer == -1) {
    AfxMessageBox(Failure(1).c_str());
  }
  // 0: ended from outside (the game ended meanwhile): nothing to send.
}

// The other side answers the proposal.
void CWndDravoGame::OnSetTimeBlack() {
  KillTimer(kTimerPlay);
  m_Ticker.Stop();
  if (IsWatcher()) return;
  // The roles are swapped here: the side that is not black waits for the answer.
  if (m_pGameModule->m_BlackFlag != 1) {
    ShowWaitBox(Failure(3).c_str());
    return;
  }
  DestroyWaitBox();
  uint32_t game = 0, step = 0, read = 0;
  {
    // The proposal is copied out so that the lock is not held through DoModal, which lasts as long
    // as the player takes to decide.
    auto lock = m_pGameModule->m_Logic.Lock();
    game = m_pGameModule->m_Logic.m_GameTime;
    step = m_pGameModule->m_Logic.m_StepTime;
    read = m_pGameModule->m_Logic.m_ReadTime;
  }
  m_pDlgSetTime->SetSeconds(game, step, read);
  m_pDlgSetTime->m_bEditable = 0;
  const INT_PTR answer = m_pDlgSetTime->DoModal();
  if (answer == 1) {
    const hallclient::wnd::TimeProposal p = m_pDlgSetTime->Totals();
    {
      auto lock = m_pGameModule->m_Logic.Lock();
      m_pGameModule->m_Logic.m_GameTime = p.gameSeconds;
      m_pGameModule->m_Logic.m_StepTime = p.stepSeconds;
      m_pGameModule->m_Logic.m_ReadTime = p.readSeconds;
    }
    m_pGameModule->SendTimeSettingAgree();
  } else if (answer == 2) {
    m_pGameModule->SendTimeSettingRefuse();
  } else if (answer == -1) {
    AfxMessageBox(Failure(4).c_str());
  }
}

void CWndDravoGame::OnTimeSettled() {
  DestroyWaitBox();
  // This is the counterpart of the KillTimer calls above, and it runs for watchers as well.
  SetTimer(kTimerPlay, static_cast<UINT>(m_T.timer10Ms));
}

void CWndDravoGame::OnTimeDismissed() {
  DestroyWaitBox();
  // An open time dialog ends as Cancel: its side still sends its cancel or refusal.
  EndSetTimeDialog(2);
  ShowBox(m_T.boxes.dismissed, platform::text::Utf8ToGbk(m_T.boxes.dismissed.text));
  if (LeaveTable()) return;
  // Reached only when the table could not be left: a player keeps button 100 and the others go
  // off, while a watcher has them all off.
  SetButton(100, !IsWatcher());
  for (int id : {101, 102, 103, 106, 107, 108, 109, 110, 111, 112}) SetButton(id, false);
  m_pCurNotation = &m_pGameModule->m_Notation;
}

// An earlier box is destroyed first, so m_pWaitBox owns at most one. failureText points into the
// caller's temporary string, which lives only until this call returns, so it must not be kept.
void CWndDravoGame::ShowWaitBox(const char* failureText) {
  DestroyWaitBox();
  m_pWaitBox = new CResponseToSettime();
  if (!m_pWaitBox->Create(CResponseToSettime::IDD, this)) {
    delete m_pWaitBox;
    m_pWaitBox = nullptr;
    AfxMessageBox(failureText);
    return;
  }
  m_pWaitBox->ShowWindow(SW_SHOW);
  CRect box;
  m_pWaitBox->GetWindowRect(&box);
  // Centred by the client size: an 800 by 600 client and a 200 by 100 box give (300, 250).
  m_pWaitBox->MoveWindow((m_nClientW - box.Width()) / 2, (m_nClientH - box.Height()) / 2, box.Width(), box.Height());
}

// The window goes before its object, and the cleared pointer makes a second call do nothing.
void CWndDravoGame::DestroyWaitBox() {
  if (!m_pWaitBox) return;
  if (m_pWaitBox->m_hWnd) m_pWaitBox->DestroyWindow();
  delete m_pWaitBox;
  m_pWaitBox = nullptr;
}

#else  // dravo-pellum

// OnGameNotify tests the build at run time, so its calls to the negotiation handlers are compiled
// here too and need bodies to link.
void CWndDravoGame::MakeNegotiationDialogs() {}
void CWndDravoGame::FreeNegotiationDialogs() {}
bool CWndDravoGame::SetTimeDialogOpen() const { return false; }
void CWndDravoGame::EndSetTimeDialog(int) {}
void CWndDravoGame::OnSetTimeRed() {}
void CWndDravoGame::OnSetTimeBlack() {}
void CWndDravoGame::OnTimeSettled() {}
void CWndDravoGame::OnTimeDismissed() {}
void CWndDravoGame::ShowWaitBox(const char*) {}
void CWndDravoGame::DestroyWaitBox() {}

#endif

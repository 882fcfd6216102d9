// The game flow the host drives: the table's reset, a game's start and stop, leaving, the
// host's pause and ready-countdown notices, the Start button and the 60-second ready
// countdown (timer 3), and the local practice mode after the host gave up the table.
#include "hosts/tolvic/seam/game_ids.h"
#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "platform/win/message_box.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

HRESULT CGameView::OnTableReset() {
  m_Self = nullptr;
  if (m_Site) m_Site->GetSelf(&m_Self);
  m_Board.Core().m_OwnSeat = OwnSeat();
  m_Board.NewGame();
  StopClock();
  if (OwnState() == kStateWatching) {
    EnableButton(kRulesButton, false);
  } else {
    EnableButton(kRulesButton, OwnSeat() == 0 && !m_State.rulesLocked);
  }
  // Watchers too: the panels are loaded only here.
  FillFace(m_OwnFace, -1);
  FillFace(m_OpponentFace, -1);
  Label(kOwnNameLabel).SetText("");
  Label(kOpponentNameLabel).SetText("");
  ReloadPanels();
  if (m_hWnd) Invalidate(FALSE);
  return S_OK;
}

HRESULT CGameView::OnGameStopped() {
  if (!m_State.online) return E_FAIL;
  EnableButton(kRulesButton,
               OwnSeat() == 0 && OwnState() != kStateWatching && !m_State.rulesLocked);
  EnableGameButtons(0);
  return S_OK;
}

HRESULT CGameView::OnGameStarted() {
  if (!Self()) return E_FAIL;
  // A game starts with the default reason, whatever the last one left.
  SetResultText(GBK_TEXT("对方离开了!"));
  if (OwnState() == kStateWatching) {
    EnableButton(kDrawButton, false);
    EnableButton(kUndoButton, false);
    EnableButton(kResignButton, false);
    EnableButton(kSaveButton, true);
    EnableButton(kLoadButton, false);  // a loaded record would replace the watched game
  } else {
    EnableGameButtons(1);
  }
  StopReadyCountdown();
  return S_OK;
}

HRESULT CGameView::QueryExit() {
  if (!m_State.online) return S_OK;
  const size_t plies = m_Board.Core().m_History.size();
  const char* caption = nullptr;  // the box's own caption
  if (plies >= 10 && !m_State.rulesLocked) {
    const int answer =
        MessageBoxA(m_hWnd, GBK_TEXT("现在退出将会被扣分，是否真的要退出？").c_str(),
                    caption, MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES ? S_OK : E_FAIL;
  }
  if (m_State.freeEarlyExit) return S_OK;
  const int answer =
      MessageBoxA(m_hWnd, GBK_TEXT("现在比赛尚未完结，退出将会被扣分，是否真的要退出？").c_str(),
                  caption, MB_YESNO | MB_ICONQUESTION);
  return answer == IDYES ? S_OK : E_FAIL;
}

HRESULT CGameView::OnGameAborted() {
  m_State.online = 0;
  EnableButton(kLoadButton, true);
  EnableButton(kRefereeButton, false);
  EnableButton(kRulesButton, false);
  return S_OK;
}

// --- IGameEvents ------------------------------------------------------------------------------

HRESULT CGameView::OnReadyCountdownStart(int, IPlayer* player) {
  if (player && player->IsPlayer() && OwnState() == kStateReady) StartReadyCountdown();
  return E_NOTIMPL;
}

HRESULT CGameView::OnReadyCountdownStop(int, IPlayer* player) {
  if (player && player->IsPlayer()) StopReadyCountdown();
  return S_OK;
}

HRESULT CGameView::OnPlayPaused(int, IPlayer* player) {
  m_State.paused = 1;
  if (player && player->IsPlayer()) m_Board.SetInputLock(1);
  return E_NOTIMPL;
}

HRESULT CGameView::OnPlayResumed(int, IPlayer* player) {
  m_State.paused = 0;
  if (player && player->IsPlayer()) m_Board.SetInputLock(0);
  m_State.turnStart = GetTickCount();
  return S_OK;
}

// --- Start and the ready countdown ---------------------------------------------------------

void CGameView::StartReadyCountdown() {
  m_State.countdown = 60;
  if (m_hWnd) SetTimer(kCountdownTimer, 1000);
}

void CGameView::StopReadyCountdown() {
  if (m_hWnd) KillTimer(kCountdownTimer);
  m_State.countdownTimer = 0;
}

void CGameView::OnStart() {
  if (!m_State.online) {
    m_Board.Reset();
    m_Board.Core().m_PlayMode = kModeFree;  // a practice game after any other one
    m_Board.Redraw();
    EnableGameButtons(1);
    return;
  }
  if (!Self() || OwnState() != kStateSeated) return;
  StopReadyCountdown();
  EnableButton(kStartButton, false);
  EnableButton(kRulesButton, false);
  SendLinkCmd(kLinkReady, nullptr, 0);
  IPlayer* other = SeatPlayer(1 - OwnSeat());
  if (other && other->GetState(0) == kStateSeated) StartReadyCountdown();
}

void CGameView::OnReadyTick() {
  --m_State.countdown;
  if (m_State.countdown <= 0) {
    if (OwnState() == kStateReady) {
      StopReadyCountdown();
    } else {
      StopReadyCountdown();
      // The player who did not get ready leaves the table. The host may destroy this view
      // while it handles the close, so nothing of the view is touched after the send.
      if (CWnd* main = AfxGetMainWnd()) {
        main->SendMessage(WM_CLOSE);
        return;
      }
    }
  }
  ShowReadyCountdown(OwnState() == kStateReady ? 1 : 0, m_State.countdown);
}

void CGameView::OnTimer(UINT_PTR id) {
  if (id == kCountdownTimer) {
    OnReadyTick();
  } else if (id == kClockTimer && m_State.clockTimer != 0) {
    OnClockTick();
  } else {
    CFormView::OnTimer(id);
  }
}

}  // namespace tolvic

// IGameClient::ComebackGame: the host hands over a game in progress, or one just started
// with no moves. The board is rebuilt from the stored moves, the scores, sides and time rule
// are taken over, and the game clock (timer 2) starts: this is its only start.
#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/module_host.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

// The order matters: the data is parsed before the game state changes, sides and limits are set
// before the board is reset, and the moves are replayed before scores and clocks are filled in.
// The host gets E_FAIL for unreadable data, a missing own player or a move that cannot be made.
HRESULT CGameView::ComebackGame(const void* state, int size) {
  SetResultText(GBK_TEXT("有人离开了!"));
  EnableButton(kRulesButton, false);
  ComebackState comeback;
  std::string why;
  // A null pointer or a size of 0 or less becomes length 0, so a negative size is never cast to a
  // huge one.
  const Bytes bytes(static_cast<const uint8_t*>(state),
                    state && size > 0 ? static_cast<size_t>(size) : 0);
  if (!ReadComebackState(bytes, comeback, &why)) {
    DRAVO_WARN("tolvic", "game state refused (%d bytes): %s", size, why.c_str());
    return E_FAIL;
  }
  if (!Self()) return E_FAIL;
  const int ownState = OwnState();
  const int ownSeat = OwnSeat();
  CBoardCore& core = m_Board.Core();
  m_State.redSeat = comeback.redSeat;
  m_State.ownSide = ownSeat == comeback.redSeat ? 0 : 1;
  core.m_OwnSide = m_State.ownSide;
  core.m_OwnSeat = ownSeat;
  m_State.table.limits = comeback.limits;
  if (ownState == kStateWatching) EnableButton(kUndoButton, false);
  if (ownState == kStatePlaying) EnableButton(kUndoButton, true);
  m_Board.Reset();
  m_Board.Redraw();
  m_State.drawCount = m_State.undoCount = 0;
  // The board plays or watches while the stored moves are rebuilt, so that a refusal there
  // reaches the server as the mode says.
  if (ownState == kStatePlaying) core.m_PlayMode = kModePlaying;
  if (ownState == kStateWatching) core.m_PlayMode = kModeWatching;
  // A failure returns before StartClock, but the sides, the limits and the moves already made stay
  // as they are.
  if (!ReplayComeback(comeback)) return E_FAIL;

  m_State.scores[0] = comeback.scores[0];
  m_State.scores[1] = comeback.scores[1];
  m_State.paused = comeback.paused != 0;
  Label(kSidesLabel).SetText(comeback.sidesSwap ? GBK_TEXT("    先后手: 交换")
                                                : GBK_TEXT("    先后手: 不变"));
  // Scores and used times are stored by seat and shown own first: for seat 1 that is entry 1, then
  // entry 0.
  ShowScore(comeback.scores[ownSeat == 1 ? 1 : 0], comeback.scores[ownSeat == 1 ? 0 : 1]);
  StartClock();

  m_State.ownUsed = comeback.usedTime[ownSeat == 1 ? 1 : 0];
  m_State.opponentUsed = comeback.usedTime[ownSeat == 1 ? 0 : 1];
  m_State.turnStart = GetTickCount();
  m_State.watchRemainder = ownState == kStateWatching ? comeback.stepLeft : 0;
  const bool ownToMove = OwnTurn();
  (ownToMove ? m_OwnStepClock : m_OpponentStepClock).ShowSeconds(comeback.stepLeft / 1000);
  (ownToMove ? m_OpponentStepClock : m_OwnStepClock).ShowSeconds(comeback.limits.stepTime / 1000);
  if (m_State.watchRemainder != 0) {
    // The step time already spent before the watcher joined is charged to the side to move: with a
    // 60000 ms step and 50000 left, 10000 is added to its used time.
    const int64_t spent = int64_t{comeback.limits.stepTime} - m_State.watchRemainder;
    (ownToMove ? m_State.ownUsed : m_State.opponentUsed) += spent;
  }
  const int64_t game = comeback.limits.gameTime;
  // Clamped before the division, so a side that used 910000 of 900000 ms shows 0 and not -10.
  m_OwnGameClock.ShowSeconds(std::max<int64_t>(0, game - m_State.ownUsed) / 1000);
  m_OpponentGameClock.ShowSeconds(std::max<int64_t>(0, game - m_State.opponentUsed) / 1000);
  DrawPanel(true);
  DrawPanel(false);

  RedrawClocks(core.m_GameBegun);
  if (ownState == kStatePlaying) core.m_PlayMode = kModePlaying;
  if (ownState == kStateWatching) core.m_PlayMode = kModeWatching;
  ShowRuleLabels();
  if (!m_State.online || Self()->IsPlayer()) Attention();
  if (ownState == kStateWatching) {
    EnableButton(kStartButton, false);
    EnableButton(kSaveButton, true);
    EnableButton(kLoadButton, false);  // a loaded record would replace the watched game
  } else if (Self()->IsPlayer()) {
    EnableGameButtons(1);
  }
  return S_OK;
}

// Plays the stored moves on the freshly reset board, stopping at the first that fails. Moves of
// the other seat are in that seat's view and are turned by half a circle: (7,7) to (4,7) becomes
// (1,2) to (4,2).
bool CGameView::ReplayComeback(const ComebackState& comeback) {
  const int ownSeat = OwnSeat();
  CBoardCore& core = m_Board.Core();
  for (const RemoteMove& move : comeback.moves) {
    int ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
    if (move.seat != ownSeat) {
      ff = 8 - ff;
      fr = 9 - fr;
      tf = 8 - tf;
      tr = 9 - tr;
    }
    // The squares are checked first because At reads the board with them. The moving piece comes
    // from the board itself, not from the stored move.
    if (!OnBoard(ff, fr) || !OnBoard(tf, tr) ||
        !m_Board.ApplyRemoteMove(core.At(ff, fr), ff, fr, tf, tr, 1)) {
      // The history holds the moves made so far, so after two the message names move 3.
      DRAVO_WARN("tolvic", "game state refused: move %zu cannot be made",
                 core.m_History.size() + 1);
      static const char kText[] = "ComebackGame() error,he send a step I can not move!!";
      // The length passed includes the terminating zero, since sizeof counts it.
      m_Board.StopOnDataError(kText, static_cast<int>(sizeof kText));
      return false;
    }
  }
  return true;
}

}  // namespace tolvic

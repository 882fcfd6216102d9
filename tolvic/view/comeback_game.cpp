// IGameClient::ComebackGame: the host hands over a game in progress (or one just started).
// Here the board and the game state are set from it; the clocks, labels and buttons follow
// with the table's layout.
#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

HRESULT CGameView::ComebackGame(const void* state, int size) {
  SetResultText(GBK_TEXT("有人离开了!"));
  EnableButton(kRulesButton, false);
  ComebackState comeback;
  std::string why;
  const Bytes bytes(static_cast<const uint8_t*>(state),
                    state && size > 0 ? static_cast<size_t>(size) : 0);
  if (!ReadComebackState(bytes, comeback, &why)) {
    DRAVO_WARN("tolvic", "game state refused (%d bytes): %s", size, why.c_str());
    return E_FAIL;
  }
  if (!Self()) return E_FAIL;
  const int ownState = OwnState();
  const int ownSeat = OwnSeat();
  CBoardCore& core = m_Board->Core();
  m_State.redSeat = comeback.redSeat;
  m_State.ownSide = ownSeat == comeback.redSeat ? 0 : 1;
  core.m_OwnSide = m_State.ownSide;
  core.m_OwnSeat = ownSeat;
  m_State.table.limits = comeback.limits;
  if (ownState == kStateWatching) EnableButton(kUndoButton, false);
  if (ownState == kStatePlaying) EnableButton(kUndoButton, true);
  m_Board->Reset();
  m_State.drawCount = m_State.undoCount = 0;
  // The board plays or watches while the stored moves are rebuilt, so that a refusal there
  // reaches the server as the mode says.
  if (ownState == kStatePlaying) core.m_PlayMode = kModePlaying;
  if (ownState == kStateWatching) core.m_PlayMode = kModeWatching;
  ReplayComeback(comeback);
  if (core.m_History.size() != comeback.moves.size()) return E_FAIL;

  m_State.scores[0] = comeback.scores[0];
  m_State.scores[1] = comeback.scores[1];
  m_State.paused = comeback.paused != 0;
  m_State.ownUsed = comeback.usedTime[ownSeat == 1 ? 1 : 0];
  m_State.opponentUsed = comeback.usedTime[ownSeat == 1 ? 0 : 1];
  m_State.turnStart = GetTickCount();
  m_State.watchRemainder = ownState == kStateWatching ? comeback.stepLeft : 0;
  if (m_State.watchRemainder != 0) {
    const int64_t spent = int64_t{comeback.limits.stepTime} - m_State.watchRemainder;
    (OwnTurn() ? m_State.ownUsed : m_State.opponentUsed) += spent;
  }
  return S_OK;
}

void CGameView::ReplayComeback(const ComebackState& comeback) {
  const int ownSeat = OwnSeat();
  CBoardCore& core = m_Board->Core();
  for (const RemoteMove& move : comeback.moves) {
    int ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
    if (move.seat != ownSeat) {
      ff = 8 - ff;
      fr = 9 - fr;
      tf = 8 - tf;
      tr = 9 - tr;
    }
    if (!OnBoard(ff, fr) || !OnBoard(tf, tr) ||
        !m_Board->ApplyRemoteMove(core.At(ff, fr), ff, fr, tf, tr, 1)) {
      DRAVO_WARN("tolvic", "game state refused: move %zu cannot be made",
                 core.m_History.size() + 1);
      return;
    }
  }
}

}  // namespace tolvic

// The game events about moves and requests: a move arriving, draw offers and answers, undo
// requests and answers, the server's time check.
#include "hosts/tolvic/seam/game_ids.h"
#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "tolvic/view/bounded_text.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

void CGameView::OnRemoteMove(const RemoteMove& move, uint32_t usedMs) {
  // The turn starts now, also when the move is then refused.
  m_State.turnStart = GetTickCount();
  if (!OnBoard(move.fromFile, move.fromRank) || !OnBoard(move.toFile, move.toRank)) {
    DRAVO_WARN("tolvic", "move (%u,%u)-(%u,%u) off the board refused", move.fromFile, move.fromRank,
               move.toFile, move.toRank);
    return;
  }
  if (!Self()) {
    DRAVO_WARN("tolvic", "move refused: the table has not said who the local player is");
    return;
  }
  int fromFile = move.fromFile, fromRank = move.fromRank;
  int toFile = move.toFile, toRank = move.toRank;
  const bool ownMove = move.seat == OwnSeat();
  if (ownMove) {
    m_State.ownUsed += usedMs;
  } else {
    fromFile = 8 - fromFile;
    fromRank = 9 - fromRank;
    toFile = 8 - toFile;
    toRank = 9 - toRank;
    m_State.opponentUsed += usedMs;
  }
  if (OwnState() == kStateWatching && m_State.watchRemainder != 0) {
    const int64_t extra = m_State.watchRemainder - m_State.table.limits.stepTime;
    (ownMove ? m_State.ownUsed : m_State.opponentUsed) += extra;
  }
  m_State.watchRemainder = 0;
  CBoardCore& core = m_Board.Core();
  m_Board.ApplyRemoteMove(core.At(fromFile, fromRank), fromFile, fromRank, toFile, toRank, 0);
  if (OwnState() == kStatePlaying) Attention();
  DrawPanel(ownMove);
}

void CGameView::OnDrawOffered() {
  if (OwnState() != kStatePlaying) return;
  Attention();
  int x = 0, y = 0;
  RequestPlace(&x, &y);
  const uint8_t agree = m_Questions->AskRequest(this, GBK_TEXT("对方求和，同意吗？"), x, y) == 1;
  SendSiteCmd(kSiteDrawAnswer, &agree, 1);
  if (agree) SetResultText(GBK_TEXT("和棋了"));
}

void CGameView::OnDrawAnswer(int agree, int seat) {
  if (agree == 1) SetResultText(FormatName(GBK_TEXT("%s同意和棋。"), SeatName(seat)));
  EnableButton(kDrawButton, true);
  EnableButton(kUndoButton, true);
  m_Board.SetInputLock(0);
}

void CGameView::OnUndoRequested() {
  if (OwnState() != kStatePlaying) return;
  Attention();
  int x = 0, y = 0;
  RequestPlace(&x, &y);
  const uint8_t agree =
      m_Questions->AskRequest(this, GBK_TEXT("对方请求悔棋一步,您同意吗?"), x, y) == 1;
  SendSiteCmd(kSiteUndoAnswer, &agree, 1);
  if (!agree) return;
  // The requester asks on its own turn, after the own side moved: two plies go back then, as
  // the requester's board takes back two on the agreement; one when the own side is to move.
  if (!OwnTurn()) m_Board.TakeBack();
  m_Board.TakeBack();
}

void CGameView::OnUndoAnswer(int agree) {
  if (agree == 1) {
    m_Board.TakeBack();
    m_Board.TakeBack();
    if (OwnState() == kStatePlaying) m_Board.Core().m_SideToMove = m_State.ownSide;
  }
  EnableButton(kDrawButton, true);
  EnableButton(kUndoButton, true);
  m_Board.SetInputLock(0);
}

void CGameView::OnTimeoutCheck() {
  if (!OwnTurn() || OwnState() != kStatePlaying) return;
  SendSiteCmd(kSiteTimeUp, nullptr, 0);
  StopClock();
}

}  // namespace tolvic

/*
 * Passes arriving moves straight to the board core and undoes the latest ply by reversing its
 * history entry.
 */
#include "tolvic/view/view_board.h"

namespace tolvic {

int CCoreBoard::ApplyRemoteMove(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank,
                                int replay) {
  return m_Core.ApplyRemoteMove(piece, fromFile, fromRank, toFile, toRank, replay);
}

int CCoreBoard::TakeBack() {
  if (m_Core.m_History.empty()) return 0;
  const HistoryMove last = m_Core.m_History.back();
  // A malformed entry stays in the history, with squares and turn untouched.
  if (!IsPiece(last.piece) || !OnBoard(last.fromFile, last.fromRank) ||
      !OnBoard(last.toFile, last.toRank)) {
    return 0;
  }
  m_Core.m_History.pop_back();
  m_Core.m_Board[SquareIndex(last.fromFile, last.fromRank)] = last.piece;
  m_Core.m_Board[SquareIndex(last.toFile, last.toRank)] = last.captured;
  // The undone ply's mover is to move again.
  m_Core.ToggleSide();
  return 1;
}

}  // namespace tolvic

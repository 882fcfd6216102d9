#include "tolvic/board/perft.h"

namespace tolvic {

uint64_t Perft(CBoardCore& board, int depth) {
  if (depth <= 0) return 1;
  uint64_t total = 0;
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      const uint8_t piece = board.At(f, r);
      if (!IsPiece(piece) || ColourOf(piece) != board.m_SideToMove) continue;
      for (int tf = 0; tf < kFiles; ++tf) {
        for (int tr = 0; tr < kRanks; ++tr) {
          if (!board.CheckMove(f, r, tf, tr, 0, 0)) continue;
          if (depth == 1) {
            ++total;
            continue;
          }
          const uint8_t captured = board.At(tf, tr);
          board.MovePiece(f, r, tf, tr);
          board.ToggleSide();
          total += Perft(board, depth - 1);
          board.ToggleSide();
          board.m_Board[SquareIndex(f, r)] = piece;
          board.m_Board[SquareIndex(tf, tr)] = captured;
        }
      }
    }
  }
  return total;
}

}  // namespace tolvic

// The movement rule of each piece kind on the screen-oriented board. `ownSide` is the colour
// at the bottom: its half is ranks 5..9, its palace files 3..5 x ranks 7..9, it advances
// towards rank 0. A rule says whether the piece can go from one square to the other; it
// does not look at what stands on the target, except where the rule itself needs it (the
// cannon's capture, the king meeting the other king).
#pragma once

#include <cstdint>

#include "tolvic/board/history_move.h"

namespace tolvic {

// Each gives 1 when the piece can make the move by its rule, else 0 (also for off-board
// coordinates, a piece code of 14 or more, or the same square as source and target).
int CheckRook(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
              int toFile, int toRank);
int CheckHorse(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
               int toFile, int toRank);
int CheckCannon(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
                int toFile, int toRank);
int CheckKing(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
              int toFile, int toRank);
int CheckAdvisor(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
                 int toFile, int toRank);
int CheckElephant(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
                  int toFile, int toRank);
int CheckPawn(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
              int toFile, int toRank);

// The rule of `kind` applied to `piece` (the kinds of the rules may differ from the piece's
// own kind: some repetition tests ask whether one piece could move like another).
int CheckKindRule(int kind, const BoardSquares& board, int ownSide, uint8_t piece, int fromFile,
                  int fromRank, int toFile, int toRank);

// False when the rule of `kind` cannot accept a move by (df, dr) on any board: a quick test
// before the rule itself.
inline bool MayReach(int kind, int df, int dr) {
  const int adf = df < 0 ? -df : df, adr = dr < 0 ? -dr : dr;
  switch (kind) {
    case kRook:
    case kCannon:
    case kKing:  // a step, or along the file to the other king
      return (adf == 0) != (adr == 0);
    case kHorse:
      return (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
    case kElephant:
      return adf == 2 && adr == 2;
    case kAdvisor:
      return adf == 1 && adr == 1;
    case kPawn:
      return adf + adr == 1;
    default:
      return false;
  }
}

// 1 when any piece of colour `attacker` reaches the other colour's king; 0 also when that
// king is missing.
int IsInCheck(const BoardSquares& board, int ownSide, int attacker);
// The square of the first king of `colour` in square order; -1 when there is none.
int FindKing(const BoardSquares& board, int colour);
// IsInCheck for a king known to stand on `kingSquare` (-1: none, 0).
int IsKingAttacked(const BoardSquares& board, int ownSide, int attacker, int kingSquare);
// The part of IsKingAttacked whose path crosses (file, rank): the pieces on the king's file or
// rank through that square, or the horses whose leg and the elephant whose eye it is.
int IsKingAttackedThrough(const BoardSquares& board, int ownSide, int attacker, int kingSquare,
                          int file, int rank);

}  // namespace tolvic

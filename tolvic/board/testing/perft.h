// Counting the legal moves below a position: the moves CheckMove (remote 0, no messages)
// accepts for the side to move, made with MovePiece and ToggleSide (no history). For tools,
// tests and benchmarks.
#pragma once

#include <cstdint>
#include <vector>

#include "tolvic/board/board_core.h"

namespace tolvic::testing {

struct Move {
  int fromFile, fromRank, toFile, toRank;
  bool operator==(const Move&) const = default;
};

// The moves CheckMove accepts in this position, found from each piece's reachable squares.
void GenerateMoves(CBoardCore& board, std::vector<Move>& moves);
// The same set by asking CheckMove about every pair of squares (slow; for checking).
void GenerateMovesByScan(CBoardCore& board, std::vector<Move>& moves);

// Leaf count `depth` plies below the position. The board is left as it was.
uint64_t Perft(CBoardCore& board, int depth);

}  // namespace tolvic::testing

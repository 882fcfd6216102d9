// Move counting over the kv2 rules: the children of a position are the moves CheckMove
// accepts (0 or 1) for the side to move; a move that takes a general ends the game there.
#pragma once

#include <cstdint>
#include <vector>

#include "kv2/client/board_model.h"

namespace kv2::testing {

struct Move {
  int fromRow, fromCol, toRow, toCol;
  bool operator==(const Move&) const = default;
};

// The moves CheckMove accepts in this position, found from each piece's reachable squares.
void GenerateMoves(const CBoardModel& model, std::vector<Move>& moves);
// The same set by asking CheckMove about every pair of squares (slow; for checking).
void GenerateMovesByScan(const CBoardModel& model, std::vector<Move>& moves);

// Leaf count `depth` plies below the position. The model is left as it was.
uint64_t Perft(CBoardModel& model, int depth);

}  // namespace kv2::testing

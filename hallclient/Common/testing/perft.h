// Move counting over the dravo-hall / dravo-pellum rules: the children of a position are the
// moves IsValidMove accepts for the pieces of the side to move; a captured king of the side
// to move ends the game (no children), and every move passes the turn.
#pragma once

#include <cstdint>
#include <vector>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"

namespace hallclient::testing {

struct Move {
  int fromX, fromY, toX, toY;
  bool operator==(const Move&) const = default;
};

// The moves IsValidMove accepts in this position, found from each piece's reachable squares.
void GenerateMoves(const Dravo_Logic& logic, std::vector<Move>& moves);
// The same set by asking IsValidMove about every square for every piece (slow; for checking).
void GenerateMovesByScan(const Dravo_Logic& logic, std::vector<Move>& moves);

// Leaf nodes `depth` plies below the position. Board, tables and side are left as they were;
// the move list and the clocks are not touched.
uint64_t Perft(Dravo_Logic& logic, int depth);

}  // namespace hallclient::testing

// The Kerrow25 end's own board: where each piece stands, to tell whether a relayed move gives
// check (dravo-hall's clients take the check flag from the server). Only the attacks of the
// pieces are known here, not whether a move is legal: the table plays what the players send.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/table/core/vocabulary.h"

namespace kerrow25::server {

class EndBoard {
 public:
  enum Kind : uint8_t { kNone, kKing, kAdvisor, kElephant, kHorse, kRook, kCannon, kPawn };
  struct Piece {
    table::Side side = table::Side::None;
    Kind kind = kNone;
  };

  EndBoard() { Reset(); }
  void Reset();
  // Moves whatever stands on the from-square (nothing for an empty one).
  void Apply(const table::Move& move);
  // Takes the newest moves back; false when there are fewer.
  bool TakeBack(int plies);
  // True when the king of `side` is attacked by a piece of the other side.
  bool InCheck(table::Side side) const;
  const Piece& At(int col, int row) const { return m_Squares[row][col]; }

 private:
  struct Done {
    table::Move move;
    Piece captured;
    bool moved = false;
  };
  bool Attacks(int col, int row, int kingCol, int kingRow) const;
  int Between(int c1, int r1, int c2, int r2) const;

  Piece m_Squares[10][9];
  std::vector<Done> m_Done;
};

}  // namespace kerrow25::server

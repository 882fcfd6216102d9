// The KerrowV2 end's own copy of a table's board: the side and piece type on every square,
// from the start position through the moves relayed so far. The cells of 309 (the moving
// piece, and the target square as it was: the piece taken) and of the move list in 210 come
// from here, never from what a client sent. No rules: a move carries whatever stands on its
// first square to its second.
#pragma once

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/table/core/vocabulary.h"

namespace kerrowv2::server {

class EndBoard {
 public:
  EndBoard() { Reset(); }
  void Reset();  // the start position

  game::Cell At(int row, int column) const;  // an empty cell off the board
  // The cells of `move` as they stand before it: the moving piece, the target square.
  std::pair<game::Cell, game::Cell> CellsOf(const table::Move& move) const;
  void Apply(const table::Move& move);
  // The start position, then `moves` (after an undo or for a late joiner).
  void Replay(std::span<const table::Move> moves);

 private:
  struct Square {
    uint8_t side = 0, type = 0;
  };
  std::array<std::array<Square, 9>, 10> m_Squares{};
};

// The nine clock values of the game messages (seconds): game, step and limit time, each as
// (rule, red, black).
game::Clocks ClocksOf(const table::ClockSnapshot& clocks);

}  // namespace kerrowv2::server

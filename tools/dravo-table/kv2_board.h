// The kv2 client's own board model beside a seat: each move judged by the client's rules,
// the cells it had before the move, and its notation as the client's move list shows it
// (UTF-8 for the terminal). Time is frozen: no clock of the model runs out.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "hosts/table/core/vocabulary.h"
#include "kv2/client/board_model.h"

namespace dravo_table {

class Kv2Board {
 public:
  Kv2Board();
  void Reset();  // the start position, red to move

  struct Ply {
    BoardCell from, to;    // as they stood before the move
    std::string notation;  // "炮二平五"
  };
  // The move by the side to move; nothing when the client's rules refuse it.
  std::optional<Ply> Play(const table::Move& move);
  BoardCell Cell(int row, int column) const { return m_Model.Cell(row, column); }
  int SideToMove() const { return m_Model.m_SideToMove; }

 private:
  CBoardModel m_Model;
};

}  // namespace dravo_table

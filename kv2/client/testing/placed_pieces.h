// Small positions for tests, written as a list of pieces on squares.
#pragma once

#include <initializer_list>

#include "testsupport/position.h"

namespace kv2::testing {

struct PlacedPiece {
  char letter;  // testsupport::Position letters: K A B N R C P red, lower case black
  int row, column;
};

inline testsupport::Position PositionOf(std::initializer_list<PlacedPiece> pieces,
                                        bool redToMove = true) {
  testsupport::Position p;
  for (const PlacedPiece& piece : pieces) p.cells[piece.row][piece.column] = piece.letter;
  p.redToMove = redToMove;
  return p;
}

}  // namespace kv2::testing

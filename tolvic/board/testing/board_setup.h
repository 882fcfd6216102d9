// Setting up a tolvic board from a neutral position and reading it back, and moves given as
// coordinate text mapped onto the screen squares of a board: for tools and tests only (the
// client itself starts every game from the start position).
#pragma once

#include <string>
#include <vector>

#include "testsupport/position.h"
#include "tolvic/board/board_core.h"

namespace tolvic::testing {

// Empties the history and puts `position` on the board with `ownSide` at the bottom; the side
// to move from the position; the play mode is left as it was. False (with a reason) for a
// letter the board cannot hold.
bool SetupPosition(CBoardCore& board, const testsupport::Position& position, int ownSide,
                   std::string& error);
// The board as a neutral position (whichever side is at the bottom).
testsupport::Position ToPosition(const CBoardCore& board);

// SetupPosition from a FEN; throws std::invalid_argument on a bad FEN (tests).
void SetupBoard(CBoardCore& board, const std::string& fen, int ownSide);

// Screen square of a neutral (row, column) for the board's own side.
struct Square {
  int file, rank;
};
Square ToScreen(const CBoardCore& board, int row, int col);

// A move given as coordinate text ("h2e2"), in screen squares of `board`.
struct ScreenMove {
  int fromFile, fromRank, toFile, toRank;
};
ScreenMove ToScreen(const CBoardCore& board, const std::string& coordText);

// Plays coordinate moves as local moves; returns how many were made before a refusal.
int PlayLocal(CBoardCore& board, const std::vector<std::string>& moves);
// Appends coordinate moves to the history and the board without any judgement (for setting
// up patterns); check flags are computed as the board computes them.
void Force(CBoardCore& board, const std::vector<std::string>& moves);

}  // namespace tolvic::testing

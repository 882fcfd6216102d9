// Setting up an arbitrary position on a CBoardModel: for tools and tests only (the client
// itself starts every game from the initial position).
#pragma once

#include <string>

#include "kv2/client/board_model.h"
#include "testsupport/position.h"

namespace kv2::testing {

// Starts a game (clock rules as given) and replaces the board by `position`: piece letters
// as in testsupport::Position, the side to move from it, no history. False (with a reason)
// when the position has a letter the board cannot hold.
bool SetupPosition(CBoardModel& model, const testsupport::Position& position, std::string& error,
                   float gameTime = 0, float stepTime = 0, float limitTime = 0);

// The board of the model as a neutral position (side to move red unless black is to move).
testsupport::Position ToPosition(const CBoardModel& model);

// Piece letter <-> side and type.
char PieceLetter(int side, int type);
bool PieceFromLetter(char letter, int& side, int& type);

}  // namespace kv2::testing

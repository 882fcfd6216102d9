// For tests and tools: puts a rules-neutral position (testsupport::Position) on a rules
// state, giving each piece the next free piece index of its kind, and reads it back.
#pragma once

#include <string>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "testsupport/position.h"

namespace hallclient::testing {

// The first piece index and the number of pieces of a kind letter (upper case); false for a
// letter that is no piece.
bool PieceIndexRange(char upper, int& first, int& count);

// Replaces board, position tables and side to move; the move list is emptied. False (with a
// reason) for a letter that is no piece or more pieces of a kind than a side has.
bool SetupPosition(Dravo_Logic& logic, const testsupport::Position& position, std::string& error);

// Parses a FEN ("board side") onto `logic`; false on any error.
bool SetupFen(Dravo_Logic& logic, const std::string& fen);

// The board as a neutral position.
testsupport::Position ToPosition(const Dravo_Logic& logic);

}  // namespace hallclient::testing

// Counting the legal moves below a position: the moves CheckMove (remote 0, no messages)
// accepts for the side to move, made with MovePiece and ToggleSide (no history). For tools,
// tests and benchmarks.
#pragma once

#include <cstdint>

#include "tolvic/board/board_core.h"

namespace tolvic::testing {

uint64_t Perft(CBoardCore& board, int depth);

}  // namespace tolvic::testing

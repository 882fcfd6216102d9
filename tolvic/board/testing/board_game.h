// One board with its recorders attached, set up from a FEN, and moves given as coordinate
// text: the fixture of the board's tests.
#pragma once

#include <string>
#include <vector>

#include "tolvic/board/board_core.h"
#include "tolvic/board/testing/board_setup.h"
#include "tolvic/board/testing/recorders.h"

namespace tolvic::testing {

struct BoardGame {
  CBoardCore board;
  RecordingOwner owner;
  ScriptedPrompts prompts;
  RecordingDisplay display;

  BoardGame(const std::string& fen, int ownSide, int mode);
  BoardGame(const BoardGame&) = delete;
  BoardGame& operator=(const BoardGame&) = delete;

  // A click move (CheckMove with messages, then the commit): 1 made, 0 refused.
  int Local(const std::string& move);
  // A move from the server (replay 0) or one being rebuilt (replay 1).
  int Remote(const std::string& move, int replay = 0);
  // The own side's moves are local, the other side's arrive (in free play all are local);
  // stops at the first refusal and returns how many were made.
  int Play(const std::vector<std::string>& moves);
};

}  // namespace tolvic::testing

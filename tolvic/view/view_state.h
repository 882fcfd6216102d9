// The game state the table view keeps: the table's settings and time rule, the result text,
// the players' sides, seats and scores, the request counts, the clocks' used times, the
// ready countdown and the flags the host's notices set. Times are milliseconds; sums are kept
// in signed 64 bits so that no reported time wraps them.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/tolvic/seam/game_records.h"

namespace tolvic {

// Bytes of the result text, terminator included.
constexpr size_t kResultTextSize = 1024;

struct ViewGameState {
  TableSettings table = kDefaultTableSettings;
  std::string resultText;  // GBK, at most kResultTextSize - 1 bytes
  int ownSide = 0;         // 0 red, 1 black
  int undoCount = 0;
  int drawCount = 0;
  unsigned clockTimer = 0;  // id of the running clock timer 2, 0 when stopped
  int rulesLocked = 0;
  int laidOut = 0;
  int online = 1;
  uint16_t redSeat = 0;
  uint16_t scores[2] = {0, 0};
  int64_t ownUsed = 0;
  int64_t opponentUsed = 0;
  int64_t watchRemainder = 0;
  int paused = 0;
  unsigned countdownTimer = 0;
  int countdown = 0;
  uint32_t turnStart = 0;  // tick count when the current turn started
  int freeEarlyExit = 1;
  int soundOn = 1;
  int newBoard = 1;
};

}  // namespace tolvic

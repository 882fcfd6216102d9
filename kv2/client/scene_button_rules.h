// Which table buttons the board scene shows and enables, from its flag word and the game on
// the board: decided again every frame.
#pragma once

#include <cstdint>

struct TableButtonStates {
  bool startVisible = false;     // Start (2)
  bool repentEnabled = false;    // Repent (3)
  bool drawEnabled = false;      // Draw (4)
  bool resignEnabled = false;    // Resign (5)
  bool chatSendEnabled = false;  // ChatSend (45)
  bool listEnabled = false;      // the move list (1); pinned to its last row when not
  bool stepsApply = false;       // the list's step buttons (38-41) may be enabled at all
  bool operator==(const TableButtonStates&) const = default;
};

// `hasSideToMove`: the board has a side to move; `running`: that, and no result yet.
TableButtonStates TableButtonRules(uint32_t flags, bool hasSideToMove, bool running);

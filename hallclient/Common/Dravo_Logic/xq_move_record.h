// One move of a move list and of the `.xq` record file: the two squares and the code of the
// piece that stood on the target before the move (0 when none).
#pragma once

#include <cstdint>

struct XqMoveRecord {
  uint8_t fromX = 0;
  uint8_t fromY = 0;
  uint8_t toX = 0;
  uint8_t toY = 0;
  uint8_t captured = 0;

  friend bool operator==(const XqMoveRecord&, const XqMoveRecord&) = default;
};
static_assert(sizeof(XqMoveRecord) == 5);

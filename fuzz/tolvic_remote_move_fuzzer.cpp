// Arbitrary bytes as moves arriving at a tolvic board. Byte 0 picks the play mode (bits 0-1)
// and the side at the bottom (bit 2); then six bytes per move: piece, from file, from rank,
// to file, to rank (signed), and bit 0 of the sixth for a rebuilt move. A refused move leaves
// board and history as they were; an applied one adds one history entry; the board never
// holds a byte that is neither a piece nor empty.
#include <cstdint>
#include <cstdlib>

#include "tolvic/board/board_core.h"
#include "tolvic/board/testing/recorders.h"

using namespace tolvic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CBoardCore board;
  testing::RecordingOwner owner;
  testing::ScriptedPrompts prompts;
  testing::RecordingDisplay display;
  board.m_OwnSide = (data[0] >> 2) & 1;
  board.Reset();
  board.m_PlayMode = data[0] & 3;
  board.SetOwner(&owner);
  board.SetPrompts(&prompts);
  board.SetDisplay(&display);
  for (size_t at = 1; at + 6 <= size; at += 6) {
    const auto* m = data + at;
    const BoardSquares before = board.m_Board;
    const size_t entries = board.m_History.size();
    const int made = board.ApplyRemoteMove(m[0], static_cast<int8_t>(m[1]), static_cast<int8_t>(m[2]),
                                           static_cast<int8_t>(m[3]), static_cast<int8_t>(m[4]),
                                           m[5] & 1);
    if (made == 0 && (board.m_Board != before || board.m_History.size() != entries)) std::abort();
    if (made == 1 && board.m_History.size() != entries + 1) std::abort();
    for (uint8_t code : board.m_Board) {
      if (!IsPiece(code) && code != kEmpty) std::abort();
    }
  }
  return 0;
}

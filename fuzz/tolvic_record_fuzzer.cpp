// Any bytes as a tolvic record file. A record the reader takes must replay on the board, name
// every move, and write back to the same bytes; one it refuses leaves its output untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tolvic/board/board_core.h"
#include "tolvic/record/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvic;
  RecordGame game;
  game.ownSide = 9;
  const RecordRead read = DecodeRecord({data, size}, game);
  if (read != RecordRead::kRead) {
    if (game.ownSide != 9 || !game.moves.empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> again = EncodeRecord(game.ownSide, game.moves);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  CBoardCore board;
  board.m_OwnSide = game.ownSide;
  board.Reset();
  for (const HistoryMove& m : game.moves) {
    std::string notation;
    if (!board.FormatMove(m.fromFile, m.fromRank, m.toFile, m.toRank, notation)) std::abort();
    board.MovePiece(m.fromFile, m.fromRank, m.toFile, m.toRank);
  }
  if (board.m_Board != ReplayRecord(game)) std::abort();
  return 0;
}

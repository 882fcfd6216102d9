/*
 * Plays moves on the client's board model under a constant tick and gives back, for each accepted
 * move, the two cells and the notation.
 */
#include "tools/dravo-table/kv2_board.h"

#include "kv2/client/move_notation.h"
#include "kv2/client/tick_source.h"
#include "platform/text/gbk.h"

namespace dravo_table {

namespace {
uint32_t FrozenTick() { return 100000; }
}  // namespace

Kv2Board::Kv2Board() {
  kv2::SetModelTickSource(&FrozenTick);
  Reset();
}

void Kv2Board::Reset() { m_Model.NewGame(SIDE_RED, 1200, 60, 30); }

std::optional<Kv2Board::Ply> Kv2Board::Play(const table::Move& move) {
  if (!move.OnBoard()) return std::nullopt;
  // Both cells are copied before MakeMove changes the board, because the notation below is formed
  // from the piece as it stood.
  Ply ply{m_Model.Cell(move.fromRow, move.fromCol), m_Model.Cell(move.toRow, move.toCol), {}};
  const int code = m_Model.MakeMove(move.fromRow, move.fromCol, move.toRow, move.toCol);
  if (code != MOVE_QUIET && code != MOVE_CAPTURE) return std::nullopt;
  ply.notation = platform::text::GbkToUtf8(FormatMoveText(ply.from, ply.to, 0));
  return ply;
}

}  // namespace dravo_table

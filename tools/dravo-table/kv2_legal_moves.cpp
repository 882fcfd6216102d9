/*
 * Replays the game so far on a fresh client board model and draws one of the moves generated
 * there. Each candidate is tried on a copy, so the replayed position stays as it was. Only the
 * random generator's state carries over from one call to the next.
 */
#include "tools/dravo-table/kv2_legal_moves.h"

#include <vector>

#include "kv2/client/board_model.h"
#include "kv2/client/testing/perft.h"

namespace dravo_table {

namespace {

table::Move ToMove(const kv2::testing::Move& m) {
  return {static_cast<std::uint8_t>(m.fromCol), static_cast<std::uint8_t>(m.fromRow), static_cast<std::uint8_t>(m.toCol),
          static_cast<std::uint8_t>(m.toRow)};
}

}  // namespace

std::optional<table::Move> Kv2LegalMoveSource::NextMove(const table::GameView& game, table::Side side) {
  CBoardModel model;
  model.NewGame(SIDE_RED, 0, 0, 0);
  for (const table::PlayedMove& played : game.moves) {
    const table::Move& m = played.move;
    const int code = model.MakeMove(m.fromRow, m.fromCol, m.toRow, m.toCol);
    if (code != MOVE_QUIET && code != MOVE_CAPTURE) return std::nullopt;  // a game the rules do not know
  }
  const int mover = side == table::Side::Red ? SIDE_RED : SIDE_BLACK;
  if (model.m_SideToMove != mover) return std::nullopt;
  std::vector<kv2::testing::Move> moves, safe;
  kv2::testing::GenerateMoves(model, moves);
  for (const auto& m : moves) {
    if (model.Cell(m.toRow, m.toCol).type == PIECE_GENERAL) return ToMove(m);
    CBoardModel after;
    after.CopyAll(model);
    after.MakeMove(m.fromRow, m.fromCol, m.toRow, m.toCol);
    if (!after.IsGeneralAttacked(mover)) safe.push_back(m);
  }
  // Without a safe move the draw falls back on the full list, so a lost position still gets a
  // move; nullopt follows only when nothing was generated.
  const std::vector<kv2::testing::Move>& pool = safe.empty() ? moves : safe;
  if (pool.empty()) return std::nullopt;
  return ToMove(pool[m_Rng() % pool.size()]);
}

}  // namespace dravo_table

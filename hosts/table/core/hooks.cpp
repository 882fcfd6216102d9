/*
 * Picks scripted moves by the number of plies played and draws seeded answers.
 */
#include "hosts/table/core/hooks.h"

namespace table {

std::optional<Move> ScriptedMoveSource::NextMove(const GameView& game, Side side) {
  const std::size_t ply = game.moves.size();
  if (side != game.toMove || ply >= m_Moves.size()) return std::nullopt;
  return m_Moves[ply];
}

bool AnswerPolicy::Agree(RequestKind kind) {
  const int chance = kind == RequestKind::Draw ? m_Draw : kind == RequestKind::Undo ? m_Undo : m_Other;
  // Draws lie in 0 to 999, so 1000 always agrees and 0 never.
  return static_cast<int>(m_Rng() % 1000u) < chance;
}

}  // namespace table

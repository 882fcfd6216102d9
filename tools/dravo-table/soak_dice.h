// The seeded choices of a soak seat: on its turn whether it asks for a draw or a take-back or
// resigns, and how it answers the opponent's requests. Raw mt19937 draws, one generator per
// seat, so a seed plays the same requests on every run that reaches the same turns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "hosts/table/core/vocabulary.h"

namespace dravo_table {

class SoakDice {
 public:
  SoakDice(std::uint32_t seed, table::Role role)
      : m_Rng(seed * 2654435761u + (role == table::Role::Black ? 1u : 0u)) {}
  enum class Ask { None, Draw, Undo, Resign };
  // Per mille: a draw offer 20, a take-back 40 (from the second ply on), a resignation 5.
  Ask OnTurn(std::size_t ply) {
    const std::uint32_t roll = m_Rng() % 1000;
    if (roll < 20) return Ask::Draw;
    if (roll < 60) return ply >= 2 ? Ask::Undo : Ask::None;
    if (roll < 65) return Ask::Resign;
    return Ask::None;
  }
  bool AgreeDraw() { return m_Rng() % 1000 < 250; }
  bool AgreeUndo() { return m_Rng() % 1000 < 600; }

 private:
  std::mt19937 m_Rng;
};

}  // namespace dravo_table

// The live robot's moves: a legal move of the kv2 client's own rules in the position the game
// has reached. It takes a general when it can, else keeps its own general out of reach when it
// can, and picks among those moves with a seeded generator (raw draws: every run with one seed
// plays alike against the same moves).
#pragma once

#include <cstdint>
#include <random>

#include "hosts/table/core/hooks.h"

namespace dravo_table {

class Kv2LegalMoveSource final : public table::MoveSource {
 public:
  explicit Kv2LegalMoveSource(std::uint32_t seed) : m_Rng(seed) {}
  std::optional<table::Move> NextMove(const table::GameView& game, table::Side side) override;

 private:
  std::mt19937 m_Rng;
};

}  // namespace dravo_table

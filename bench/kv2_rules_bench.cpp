// Speed of the kv2 rules: perft(4) from the start position, and every master game replayed
// through MakeMove as the client applies moves.
#include <benchmark/benchmark.h>

#include "kv2/client/board_model.h"
#include "kv2/client/testing/perft.h"
#include "kv2/client/tick_source.h"
#include "testsupport/master_games.h"

namespace {

// A constant tick keeps the model's time still, so the run's own duration does not enter the
// rules.
uint32_t FrozenTick() { return 500000; }

void BM_Kv2PerftStart4(benchmark::State& state) {
  kv2::SetModelTickSource(&FrozenTick);
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  uint64_t nodes = 0;
  for (auto _ : state) {
    // The same model serves every iteration. The rate below takes the last count as that of each
    // iteration, so it holds only while Perft leaves the position as it found it.
    nodes = kv2::testing::Perft(model, 4);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes_per_s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Kv2PerftStart4)->Unit(benchmark::kMillisecond);

void BM_Kv2ReplayMasterGames(benchmark::State& state) {
  static const auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  if (!games) {
    state.SkipWithError("master games not found");
    return;
  }
  kv2::SetModelTickSource(&FrozenTick);
  size_t moves = 0;
  // Counted before the timed loop. The rate multiplies this one-pass total by the iterations: 3
  // passes over 1000 moves count as 3000.
  for (const auto& g : *games) moves += g.moves.size();
  for (auto _ : state) {
    for (const auto& g : *games) {
      // Each game gets a fresh model, so no position carries over; building it and NewGame are
      // part of the measured time.
      CBoardModel model;
      model.NewGame(SIDE_RED, 600, 60, 30);
      for (const auto& m : g.moves) {
        benchmark::DoNotOptimize(model.MakeMove(m.fromRow, m.fromCol, m.toRow, m.toCol));
      }
    }
  }
  state.counters["games"] = static_cast<double>(games->size());
  state.counters["moves"] = static_cast<double>(moves);
  state.counters["moves_per_s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Kv2ReplayMasterGames)->Unit(benchmark::kMillisecond);

}  // namespace

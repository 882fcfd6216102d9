// Perft of the hall/pellum rules engine from the start position (every child is a move
// IsValidMove accepts for a piece of the side to move), and an opponent's move through the
// game module.
#include <benchmark/benchmark.h>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/Common/testing/perft.h"
#include "hallclient/Common/testing/setup_position.h"
#include "hosts/hall/kerrow25/v_ret.h"

namespace {

void BM_PerftStart(benchmark::State& state) {
  const auto& flavour = state.range(1) ? hallclient::kPellumFlavour : hallclient::kHallFlavour;
  Dravo_Logic logic(flavour);
  const int depth = static_cast<int>(state.range(0));
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = hallclient::testing::Perft(logic, depth);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PerftStart)->ArgsProduct({{1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftStart)->Args({4, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

// One opponent's move and its take-back through HandleMessage (dravo-hall).
void BM_ModuleMoveAndTakeBack(benchmark::State& state) {
  kerrow25::SetReportSink([](const kerrow25::Report&) {});
  Dravo_GameModule module(hallclient::kHallFlavour, nullptr, 0x4D5, nullptr, nullptr, nullptr);
  const uint8_t move[18] = {18, 0, 0x52, 2, 0, 7, 7, 4, 7};
  const uint8_t back[18] = {18, 0, 0x52, 2, 0, 4, 7, 7, 7};
  for (auto _ : state) {
    module.HandleMessage(move, sizeof move, nullptr, 0, 0);
    module.HandleMessage(back, sizeof back, nullptr, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ModuleMoveAndTakeBack);

}  // namespace

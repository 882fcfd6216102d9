// Perft from the start position on the tolvic board, with either side at the bottom.
#include <benchmark/benchmark.h>

#include "tolvic/board/testing/perft.h"

namespace {

void BM_TolvicPerft(benchmark::State& state) {
  tolvic::CBoardCore board;
  board.m_OwnSide = static_cast<int>(state.range(1));
  board.Reset();
  const int depth = static_cast<int>(state.range(0));
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = tolvic::testing::Perft(board, depth);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["leaves"] = static_cast<double>(nodes);
  state.counters["leaves/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TolvicPerft)->Args({3, 0})->Args({4, 0})->Args({4, 1})->Unit(benchmark::kMillisecond);

}  // namespace

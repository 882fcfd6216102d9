// The relay rounds of the table server's benches: every round each of the tables' movers
// sends one move and both of its clients read up to the next turn; eight driver threads look
// after a share of the tables each. Counts the moves in "moves/s".
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "hosts/table/transport/tcp_client.h"

namespace bench {

struct RelayTable {
  std::unique_ptr<table::TcpClientLink> red, black;
  int ply = 0;
};

// `move(table, ply)` is the frame of the mover's move; `readUntilTurn(link)` reads one turn.
inline void RunRelayRounds(benchmark::State& state, std::vector<RelayTable>& tables,
                           const std::function<std::vector<std::uint8_t>(int table, int ply)>& move,
                           const std::function<bool(table::ClientLink&)>& readUntilTurn) {
  constexpr int kDrivers = 8;
  const int count = static_cast<int>(tables.size());
  std::int64_t moves = 0;
  for (auto _ : state) {
    std::vector<std::thread> drivers;
    for (int d = 0; d < kDrivers; ++d) {
      drivers.emplace_back([&, d] {
        for (int i = d; i < count; i += kDrivers) {
          RelayTable& t = tables[i];
          (t.ply % 2 == 0 ? t.red : t.black)->Send(move(i, t.ply));
        }
        for (int i = d; i < count; i += kDrivers) {
          RelayTable& t = tables[i];
          readUntilTurn(*t.red);
          readUntilTurn(*t.black);
          ++t.ply;
        }
      });
    }
    for (auto& d : drivers) d.join();
    moves += count;
  }
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["tables"] = count;
}

}  // namespace bench

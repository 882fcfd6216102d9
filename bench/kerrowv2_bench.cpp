// The road of an opponent's move up to the game client: a 306 taken by the real network
// thread, handed to the GUI thread with a blocking SendMessage, queued, and dispatched on the
// next tick of timer 100 to IClientLogic::OnGameMessage (a recording client). And the same
// road from the GUI thread, without the thread hand-over.
#include <benchmark/benchmark.h>

#include <cstring>

#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"

namespace {

namespace server = kerrowv2::server;

struct Table {
  Table() : sim(Config()) {
    if (!sim.Load()) return;
    control = reinterpret_cast<void (*)(const char*)>(sim.Symbol("KV2FakeClientControl"));
    journal = reinterpret_cast<const char* (*)()>(sim.Symbol("KV2FakeClientJournal"));
    sim.Inject(server::Encode(server::SeatUserNot{5, 0, 0, 1001, "me"}));
    sim.Inject(server::Encode(server::SeatUserNot{5, 1, 0, 1002, "rival"}));
    sim.RequestSetupGame();
    server::game::MoveNotify move;
    move.from = {0, 1, 2, 3};
    move.to = {2, 2, 0, 0};
    move.side = 2;
    packet = server::Encode(server::GameLogic{0, 5, server::game::kMoveNotify, server::game::Encode(move)});
  }
  static kerrowv2::sim::SimConfig Config() {
    kerrowv2::sim::SimConfig config;
    config.plugin = KV2_TEST_PLUGIN;
    return config;
  }
  bool Ready() const { return sim.GameWindow() != nullptr && journal != nullptr; }
  // The number of messages the client got so far.
  size_t Delivered() const {
    size_t count = 0;
    for (const char* p = journal(); (p = std::strstr(p, "OnGameMessage")) != nullptr; ++p) ++count;
    return count;
  }

  kerrowv2::sim::HostSimulator sim;
  void (*control)(const char*) = nullptr;
  const char* (*journal)() = nullptr;
  std::vector<uint8_t> packet;
};

template <bool kFromNetworkThread> void BM_GameMessageToTheClient(benchmark::State& state) {
  Table table;
  if (!table.Ready()) {
    state.SkipWithError("the table did not come up");
    return;
  }
  int sinceClear = 0;
  for (auto _ : state) {
    if (kFromNetworkThread) {
      table.sim.Inject(table.packet);
    } else {
      table.sim.InjectOnGui(table.packet);
    }
    table.sim.Advance(40);  // one tick of timer 100 dispatches what is queued
    if (++sinceClear == 1000) {
      state.PauseTiming();
      if (table.Delivered() != 1000) state.SkipWithError("a message was lost");
      table.control("clear");
      sinceClear = 0;
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_GameMessageToTheClient<true>)->Name("GameMessage/FromNetworkThread")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameMessageToTheClient<false>)->Name("GameMessage/OnGuiThread")->Unit(benchmark::kMicrosecond);

}  // namespace

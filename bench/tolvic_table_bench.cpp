// A master game through the table: dravo-tolvic (through dlopen, in the simulated Tolvic host)
// plays red by mouse clicks on its board against the server's robot on the table server's
// Tolvic end, over the in-process queue, in virtual time, from the start to black's
// resignation. Reported in plies per second of the whole table (client, host, wire, end, core).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "hosts/table/table_server.h"
#include "hosts/tolvic/library/registry_int.h"
#include "hosts/table/transport/queue_transport.h"
#include "hosts/tolvic/server/tolvic_end.h"
#include "hosts/tolvic/simulator/plugin_library.h"
#include "hosts/tolvic/simulator/server_link.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/registry/registry_store.h"
#include "platform/testing/mouse_input.h"
#include "platform/testing/reset.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/modal_hooks.h"
#include "platform/win/window.h"
#include "testsupport/master_games.h"

namespace {

using namespace tolvic;

// Game 1 of the collection.
const testsupport::MasterGame* FirstGame() {
  static const auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  return games && !games->empty() ? &games->front() : nullptr;
}

// One game; answers the plies played (0 when it went wrong).
size_t PlayOnce(const testsupport::MasterGame& game) {
  platform::testing::ResetThisThread();
  platform::registry::UseMemoryStore();
  platform::files::SetBaseDirectory(sim::DefaultSkinFolder());
  // Every dialog is answered at once (red's resignation, the result); nothing is saved.
  RegWriteKeyInt("Dravo", nullptr, "SaveOption", 2);
  platform::ui::ScopedModalIdleHook answer([](HWND modal) {
    ::EndDialog(modal, 1);
    return true;
  });
  table::FixedThinkClockSource clock(1000);
  table::TableCore core(clock, nullptr);
  server::TolvicEnd end;
  table::TableServer server(core, end, nullptr);
  table::QueueTransport transport(server, table::QueueLimits{256, wire::kMaxFrame}, nullptr);
  server.SetSender(transport);
  core.EnsureTable(1, server::DefaultTableOptions());
  std::vector<table::Move> moves;
  for (const auto& m : game.moves) {
    moves.push_back({uint8_t(m.fromCol), uint8_t(m.fromRow), uint8_t(m.toCol), uint8_t(m.toRow)});
  }
  table::ScriptedMoveSource source(moves);
  table::RobotOptions robot;
  robot.moves = &source;
  const table::ParticipantId black = core.AddRobot(robot);
  core.Join(black, 1, table::Role::Black);
  core.Ready(black);

  sim::TolvicTable host;
  sim::TableOptions options;
  options.resourceModule = sim::kSkinResourceModule;
  std::string error;
  if (!host.Load(options, error) || !host.Open(error)) return 0;
  std::unique_ptr<table::ClientLink> link = transport.Connect();
  sim::ServerLink serverLink(host, *link);
  serverLink.Hello({wire::Wish::kRed, 1, 1, false, "red"});
  auto settle = [&] {
    for (int round = 0; round < 4; ++round) {
      transport.Pump();
      while (serverLink.Poll(std::chrono::milliseconds(0)) == sim::ServerLink::Got::kMessage) {
      }
    }
  };
  settle();
  platform::testing::MouseClickAt(GetDlgItem(host.ViewHandle(), 1003), POINT{32, 12});  // Start
  settle();
  HWND board = GetDlgItem(host.ViewHandle(), 1057);
  auto centre = [](int file, int rank) { return POINT{10 + file * 51 + 25, 12 + rank * 51 + 25}; };
  for (size_t ply = 0; ply < moves.size() && core.FindTable(1)->Running(); ply += 2) {
    platform::testing::MouseClickAt(board, centre(moves[ply].fromCol, moves[ply].fromRow));
    platform::testing::MouseClickAt(board, centre(moves[ply].toCol, moves[ply].toRow));
    settle();
  }
  platform::testing::MouseClickAt(GetDlgItem(host.ViewHandle(), 1018), POINT{32, 12});  // Resign
  settle();
  const table::TableState* t = core.FindTable(1);
  return t->lastResult ? moves.size() : 0;
}

void BM_MasterGameThroughTheTable(benchmark::State& state) {
  const testsupport::MasterGame* game = FirstGame();
  if (!game) return state.SkipWithError("the master games are not here");
  size_t plies = 0;
  for (auto _ : state) {
    const size_t played = PlayOnce(*game);
    if (played == 0) return state.SkipWithError("the game did not end");
    plies += played;
  }
  state.counters["plies/s"] = benchmark::Counter(static_cast<double>(plies), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MasterGameThroughTheTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

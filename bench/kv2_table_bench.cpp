// One master game at a kv2 table as dravo-table plays it with `--seat red --transport queue`:
// dravo-kv2 in kerrowv2-sim clicks red's moves, the server's robot plays black, the table
// server runs on the in-process queue, time is virtual and every frame is drawn as the
// client draws it. Time is the process's CPU time for the whole game (the plug-in's load,
// the frames, the server, the saved record read back); the counters give the frames, their
// CPU time on the client's thread and the median and 90th-percentile frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tools/dravo-table/kv2_plugin_seat.h"
#include "tools/dravo-table/table_host.h"

namespace {

using namespace dravo_table;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

const GameScript* FirstGame() {
  static const std::optional<GameScript> game = LoadGame(DefaultGamesFile(), 1, nullptr);
  return game ? &*game : nullptr;
}

void BM_MasterGameAtAKv2Table(benchmark::State& state) {
  const GameScript* game = FirstGame();
  if (game == nullptr) return state.SkipWithError("no master games");
  std::vector<std::uint64_t> frames;
  std::size_t plies = 0;
  for (auto _ : state) {
    frames.clear();
    const double cpuStart = ProcessCpuSeconds();
    HostSettings settings;
    settings.transport = TransportKind::Queue;
    TableHost host(settings);
    std::string error;
    if (!host.Start(&error)) return state.SkipWithError(error.c_str());
    host.AddRobot(table::Role::Black, *game, EndMode::Resign, 0);
    std::atomic<bool> stop{false};
    std::thread pump([&] {
      while (!stop) {
        host.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    SeatPlan plan;
    plan.role = table::Role::Red;
    plan.game = game;
    plan.name = "red";
    plan.userId = 1001;
    plan.table = kTable;
    plan.onFrame = [&frames](std::uint64_t ns) { frames.push_back(ns); };
    std::unique_ptr<table::ClientLink> link = host.Connect(&error);
    const SeatReport report = Kv2PluginSeat().Play(*link, plan);
    link->Close();
    stop = true;
    pump.join();
    host.Stop();
    state.SetIterationTime(ProcessCpuSeconds() - cpuStart);
    if (!report.failure.empty()) return state.SkipWithError(report.failure.c_str());
    if (report.record.size() != game->moves.size()) return state.SkipWithError("the game was not played whole");
    plies = report.record.size();
  }
  if (frames.empty()) return state.SkipWithError("no frames");
  double sum = 0;
  for (const std::uint64_t ns : frames) sum += static_cast<double>(ns);
  std::sort(frames.begin(), frames.end());
  state.counters["plies"] = static_cast<double>(plies);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["frames_cpu_ms"] = sum / 1e6;
  state.counters["median_frame_ms"] = static_cast<double>(frames[frames.size() / 2]) / 1e6;
  state.counters["p90_frame_ms"] = static_cast<double>(frames[frames.size() * 9 / 10]) / 1e6;
  state.SetLabel("time: the process's CPU for the game");
}
BENCHMARK(BM_MasterGameAtAKv2Table)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

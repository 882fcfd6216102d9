// A dravo-kv2 watcher (the real plug-in in its simulated host) at a game of two robots, which
// do not wait for it: it follows the game to its end, and each picture of a ply shows that
// ply (the watcher's link holds what comes after a pictured ply until it has the picture).
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "tools/dravo-table/kv2_plugin_seat.h"
#include "tools/dravo-table/table_host.h"

namespace dravo_table {
namespace {

TEST(Kv2Watcher, FollowsTwoRobotsAndPicturesEachPlyItWasAskedFor) {
  std::string error;
  const auto game = LoadGame(DefaultGamesFile(), 3, &error);
  if (!game) GTEST_SKIP() << error;
  HostSettings settings;
  settings.transport = TransportKind::Queue;
  TableHost host(settings);
  ASSERT_TRUE(host.Start(&error)) << error;
  std::atomic<bool> stop{false};
  std::thread pump([&] {
    while (!stop) {
      host.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  // The robots sit down once the watcher is there and play a move a tick.
  std::jthread robots([&host, &game](std::stop_token token) {
    if (!host.WaitForWatcher(token)) return;
    host.AddRobot(table::Role::Red, *game, EndMode::Resign, 1);
    host.AddRobot(table::Role::Black, *game, EndMode::Resign, 1);
  });

  const std::filesystem::path frames =
      std::filesystem::temp_directory_path() / ("dravo-kv2-watch-" + std::to_string(::getpid()));
  SeatPlan plan;
  plan.role = table::Role::Watcher;
  plan.game = &*game;
  plan.name = "watcher";
  plan.userId = 1003;
  plan.table = kTable;
  plan.framesDir = frames.string();
  plan.framePlies = {5, 10, 40};
  std::unique_ptr<table::ClientLink> link = host.Connect(&error);
  ASSERT_NE(link, nullptr) << error;
  const SeatReport report = Kv2PluginSeat().Play(*link, plan);
  link->Close();
  robots.request_stop();
  stop = true;
  pump.join();
  host.Stop();
  std::filesystem::remove_all(frames);

  ASSERT_TRUE(report.failure.empty()) << report.failure;
  EXPECT_TRUE(report.gameOver);
  EXPECT_EQ(report.record.size(), game->moves.size());
  const std::vector<std::pair<size_t, size_t>> pictured = {{5, 5}, {10, 10}, {40, 40}};
  EXPECT_EQ(report.pliesAtPicture, pictured) << "(ply, plies the client had) at each picture";
}

}  // namespace
}  // namespace dravo_table

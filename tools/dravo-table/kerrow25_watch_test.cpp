// A dravo-hall or dravo-pellum watcher (the real plug-in in its simulated host) at a game of
// two robots. Joining it under way, at ply 30 and at ply 120: the end sends the game so far
// in chunks of 50 moves and the window rebuilds it. At the table before the players: they
// sit down once it is there and play on while its window is still being made. Either way its
// move list follows the game to its end, the same notation as `xq play` writes, and a picture
// of a ply shows that ply.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "hosts/hall/server/kerrow25_end.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"
#include "tools/dravo-table/kerrow25_seat.h"
#include "tools/dravo-table/testing/tool_run.h"

namespace dravo_table::testing {
namespace {

struct Case {
  Client client;
  int game;
  size_t joinAt;  // 0: the watcher is there first
};

class Watcher : public ::testing::TestWithParam<Case> {};

TEST_P(Watcher, FollowsTheGameToItsEndFromWhereItJoined) {
  const Case& c = GetParam();
  std::string error;
  const auto game = LoadGame(DefaultGamesFile(), c.game, &error);
  if (!game) GTEST_SKIP() << error;
  ASSERT_GT(game->moves.size(), c.joinAt);

  using kerrow25::server::Build;
  auto settings = kerrow25::server::DefaultEndSettings(c.client == Client::Hall ? Build::Hall : Build::Pellum);
  table::FixedThinkClockSource clock{2000};
  std::vector<std::string> log;
  std::mutex logLock;
  auto sink = [&](std::string_view line) {
    std::lock_guard lock(logLock);
    log.emplace_back(line);
  };
  table::TableCore core(clock, sink);
  kerrow25::server::Kerrow25End end(settings);
  table::TableServer server(core, end, sink);
  table::QueueTransport queue(server, {256, end.MaxFrame()}, sink);
  server.SetSender(queue);
  core.EnsureTable(1, settings.options);
  table::ScriptedMoveSource moves(game->moves);
  auto seatRobots = [&] {
    for (table::Role role : {table::Role::Red, table::Role::Black}) {
      table::RobotOptions o;
      o.name = role == table::Role::Red ? "robot red" : "robot black";
      o.userId = role == table::Role::Red ? 2001 : 2002;
      o.moves = &moves;
      o.answers = table::AnswerPolicy(1, 0, 0, 1000);
      o.paceTicks = 1;  // one move per tick: the test says when the game goes on
      const table::ParticipantId robot = core.AddRobot(o);
      core.Join(robot, 1, role);
      core.Ready(robot);
    }
  };
  if (c.joinAt > 0) seatRobots();
  // The game runs on a thread of its own (the table's thread): to the joining ply, where it
  // waits for the watcher, then on, a move every few milliseconds, until the test ends it. A
  // watcher there first has the robots sit down once it is at the table.
  std::atomic<bool> reached{c.joinAt == 0}, stop{false};
  std::atomic<size_t> gone{0};
  std::thread table([&] {
    bool seated = c.joinAt > 0;
    while (!stop) {
      queue.Pump();
      const table::TableState* t = core.FindTable(1);
      const bool watched = t && !t->watchers.empty();
      if (watched && !seated) seatRobots(), seated = true;
      const size_t plies = t && t->game ? t->game->moves.size() : 0;
      gone = plies;
      if (plies >= c.joinAt) reached = true;
      if (plies < c.joinAt || watched) queue.Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(watched ? 3 : 0));
    }
  });
  while (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  Kerrow25SeatSettings s;
  s.client = c.client;
  Kerrow25Seat watcher(s);
  SeatPlan plan;
  plan.role = table::Role::Watcher;
  plan.game = &*game;
  plan.name = "watcher";
  plan.userId = 1003;
  // Two pictures after the join, each of its own ply: the game waits for them.
  const std::filesystem::path frames = std::filesystem::temp_directory_path() /
                                       ("dravo-watch-" + std::to_string(::getpid()) + "-" + std::to_string(c.joinAt));
  plan.framesDir = frames.string();
  plan.framePlies = {static_cast<int>(c.joinAt) + 5, static_cast<int>(c.joinAt) + 10};
  // There first, the watcher makes its window only once the game has gone four plies: what
  // came meanwhile must reach the board after the window is there.
  if (c.joinAt == 0) {
    plan.beforeWindow = [&gone] {
      while (gone < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
  }
  std::unique_ptr<table::ClientLink> link = queue.Connect();
  const SeatReport report = watcher.Play(*link, plan);
  link->Close();
  stop = true;
  table.join();

  std::filesystem::remove_all(frames);
  ASSERT_TRUE(report.failure.empty()) << report.failure;
  EXPECT_TRUE(report.gameOver);
  const std::vector<std::pair<size_t, size_t>> pictured = {{c.joinAt + 5, c.joinAt + 5}, {c.joinAt + 10, c.joinAt + 10}};
  EXPECT_EQ(report.pliesAtPicture, pictured) << "(ply, rows of the move list) at each picture";
  ASSERT_EQ(report.record.size(), game->moves.size());
  std::string played;
  for (const PlyRecord& r : report.record) played += table::ToString(r.move) + " ";
  const ToolRun xq = RunTool(DRAVO_XQ_BINARY, std::string("play ") + (c.client == Client::Hall ? "hall " : "pellum ") + played);
  const auto expected = PlyLines(xq);
  ASSERT_EQ(expected.size(), report.record.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(report.record[i].notation, expected[i].substr(expected[i].rfind(' ') + 1)) << "ply " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Joins, Watcher,
                         ::testing::Values(Case{Client::Hall, 1, 30}, Case{Client::Hall, 129, 120},
                                           Case{Client::Pellum, 1, 30}, Case{Client::Pellum, 129, 120},
                                           Case{Client::Hall, 3, 0}, Case{Client::Pellum, 3, 0}),
                         [](const auto& i) {
                           const std::string build = i.param.client == Client::Hall ? "hall" : "pellum";
                           if (i.param.joinAt == 0) return build + "BeforeTheGame";
                           return build + "AtPly" + std::to_string(i.param.joinAt);
                         });

}  // namespace
}  // namespace dravo_table::testing

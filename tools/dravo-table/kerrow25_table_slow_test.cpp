// dravo-hall and dravo-pellum, slow: every master game once per build (two processes each,
// four runs at a time; each seat checks its saved record against the game; the move list's
// rows against `xq play hall|pellum`), the soak, and a
// red player who never answers the time dialog (it runs out after 60 s and cancels).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "testsupport/master_games.h"
#include "tools/dravo-table/testing/tool_run.h"

namespace dravo_table::testing {
namespace {

// Gives the path named by DRAVO_MASTER_GAMES, or the test support's own path when that variable is
// unset. The tests use it both to decide whether to skip and, in the first one, as the --pgn
// argument.
std::string MasterGames() {
  const char* env = std::getenv("DRAVO_MASTER_GAMES");
  return env ? env : testsupport::MasterGamesPath();
}

class Kerrow25Slow : public ::testing::TestWithParam<const char*> {};

TEST_P(Kerrow25Slow, EveryMasterGameOnce) {
  const auto games = testsupport::LoadMasterGames(MasterGames());
  if (!games || games->empty()) GTEST_SKIP() << "no master games at " << MasterGames();
  const auto start = std::chrono::steady_clock::now();
  // Starts at 1 because --game counts from 1, while the loaded list is indexed with n - 1.
  std::atomic<size_t> next{1};
  std::atomic<int> failed{0};
  std::mutex report;
  auto worker = [&] {
    // Each next++ hands out a number once, so no two workers play the same game. With 100 games,
    // the worker that draws 101 stops, and so does each one after it.
    for (size_t n = next++; n <= games->size(); n = next++) {
      const ToolRun r = RunTool(DRAVO_TABLE_BINARY, "--client " + std::string(GetParam()) + " --pgn " + MasterGames() +
                                                        " --game " + std::to_string(n), 120);
      const auto plies = PlyLines(r);
      std::string why;
      // The exit code and the ply count are checked first, so the notations are compared only for
      // a run that ended well and has its full length.
      if (r.code != 0 || plies.size() != (*games)[n - 1].moves.size()) {
        why = "exit " + std::to_string(r.code) + ", " + std::to_string(plies.size()) + " plies\n" + r.err;
      } else {
        const SplitPlies split = Split(plies);
        const auto xq = XqNotations(DRAVO_XQ_BINARY, GetParam(), split.moves);
        // Stops at the first difference, since `why` is then no longer empty. A list from xq that
        // is too short counts as a difference at the first ply it lacks.
        for (size_t i = 0; i < plies.size() && why.empty(); ++i) {
          if (i >= xq.size() || xq[i] != split.notations[i]) {
            why = "ply " + std::to_string(i + 1) + " listed " + split.notations[i] + ", xq play has " +
                  (i < xq.size() ? xq[i] : std::string("nothing"));
          }
        }
      }
      // Each failed game is counted, but only the first ten are described. The lock keeps the
      // reports of different workers apart.
      if (!why.empty() && ++failed <= 10) {
        std::lock_guard lock(report);
        ADD_FAILURE() << "game " << n << " (" << (*games)[n - 1].event << "): " << why;
      }
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) workers.emplace_back(worker);
  // The workers use locals of this test by reference, so they must be joined before it returns.
  for (auto& w : workers) w.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << GetParam() << ": " << games->size() << " games in " << seconds << " s" << std::endl;
  EXPECT_EQ(failed.load(), 0) << "of " << games->size() << " games";
}

TEST_P(Kerrow25Slow, TheSoak) {
  if (!std::filesystem::exists(MasterGames())) GTEST_SKIP() << "no master games";
  const ToolRun r = RunTool(DRAVO_TABLE_BINARY, "--client " + std::string(GetParam()) + " --soak 20 --seed 11", 900);
  EXPECT_EQ(r.code, 0) << r.err;
  // Has to be an ASSERT: back() on an empty list is undefined, so the test must end here.
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "soak 20 games, 0 failed");
}

TEST_P(Kerrow25Slow, RedWhoNeverAnswersTheTimeDialog) {
  if (std::string(GetParam()) != "hall") GTEST_SKIP() << "dravo-pellum has no time dialog";
  if (!std::filesystem::exists(MasterGames())) GTEST_SKIP() << "no master games";
  const auto start = std::chrono::steady_clock::now();
  // The watchdog's 90 s lie beyond the dialog's 60 s, so the dialog runs out first.
  const ToolRun r = RunTool(DRAVO_TABLE_BINARY, "--client hall --seat red --time none --watchdog-ms 90000 --game 1", 150);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("the game was dismissed"), std::string::npos) << r.err;
  // One second below the dialog's 60 s; an earlier end would mean that something else ended the
  // game.
  EXPECT_GE(seconds, 59.0);
}

INSTANTIATE_TEST_SUITE_P(Builds, Kerrow25Slow, ::testing::Values("hall", "pellum"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
}  // namespace dravo_table::testing

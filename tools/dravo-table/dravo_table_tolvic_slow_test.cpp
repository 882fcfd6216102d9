// Every master game through dravo-table --client tolvic (two tolvic clients, two processes),
// several tables at once: each must end as two tolvic boards end it (the binary checks that
// and answers 0). Prints the table of endings: how many games ended which way, and the games
// that did not end by the resignation at the record's end.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <map>
#include <thread>

#include "testsupport/master_games.h"
#include "tools/dravo-table/dravo_table_test_support.h"

namespace {

struct Outcome {
  int code = -1;
  std::string result;  // "result mate: black wins after 62 plies"
  std::string err;
};

Outcome Play(const std::string& games, int game) {
  const auto r = dravo_table::testing::RunTool(
      "--client tolvic --pgn " + games + " --game " + std::to_string(game), 300);
  Outcome o{r.code, {}, r.err};
  for (const std::string& line : r.out) {
    if (line.rfind("result ", 0) == 0) o.result = line;
  }
  return o;
}

// "result mate: black wins after 62 plies" -> "mate".
std::string Kind(const std::string& line) {
  const size_t colon = line.find(':');
  return colon == std::string::npos ? "none" : line.substr(7, colon - 7);
}

TEST(DravoTableTolvicSlow, EveryMasterGameEndsAsTwoTolvicBoardsEndIt) {
  const char* path = std::getenv("DRAVO_MASTER_GAMES");
  const std::string games = path ? path : testsupport::MasterGamesPath();
  const auto loaded = testsupport::LoadMasterGames(games);
  if (!loaded) GTEST_SKIP() << "the master games are not here";
  const int count = static_cast<int>(loaded->size());
  std::vector<Outcome> outcomes(static_cast<size_t>(count));
  std::atomic<int> next{0};
  std::vector<std::thread> tables;
  for (int t = 0; t < 4; ++t) {
    tables.emplace_back([&] {
      for (int g = next++; g < count; g = next++) outcomes[static_cast<size_t>(g)] = Play(games, g + 1);
    });
  }
  for (auto& t : tables) t.join();

  std::map<std::string, int> kinds;
  std::cout << "tolvic endings other than the resignation at the record's end:\n";
  for (int g = 0; g < count; ++g) {
    const Outcome& o = outcomes[static_cast<size_t>(g)];
    EXPECT_EQ(o.code, 0) << "game " << g + 1 << ": " << o.err;
    ++kinds[Kind(o.result)];
    if (Kind(o.result) != "resignation") std::cout << "  game " << g + 1 << ": " << o.result << "\n";
  }
  std::cout << "tolvic endings of " << count << " master games:\n";
  for (const auto& [kind, n] : kinds) std::cout << "  " << kind << ": " << n << "\n";
  std::cout << std::flush;
}

TEST(DravoTableTolvicSlow, ASoakOfFortyGames) {
  const char* path = std::getenv("DRAVO_MASTER_GAMES");
  const std::string games = path ? path : testsupport::MasterGamesPath();
  if (!testsupport::LoadMasterGames(games)) GTEST_SKIP() << "the master games are not here";
  const auto r = dravo_table::testing::RunTool("--client tolvic --pgn " + games + " --soak 40 --seed 2024", 1500);
  for (const std::string& line : r.out) {
    if (line.rfind("soak", 0) == 0) std::cout << line << "\n";
  }
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace

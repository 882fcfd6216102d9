// Master games through the dravo-table binary, red in this process and black in the child
// seat over TCP; each must be played whole, end by the resignation of the side to move, and
// match in both seats' records: every game once with raw clients, and every 25th with the
// kv2 plug-in at both seats (four runs at a time).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/master_games.h"

namespace {

// Runs game `n` of `file`; true when the run exits 0, else `why` gets its failure line.
bool Play(const std::string& file, size_t n, const std::string& seats, int limitSeconds, std::string* why = nullptr) {
  const std::string err = std::filesystem::temp_directory_path() / ("dravo-table-slow-" + std::to_string(getpid()) + "-" + std::to_string(n));
  const std::string cmd = "timeout " + std::to_string(limitSeconds) + " " + std::string(DRAVO_TABLE_BINARY) +
                          " --client kv2 " + seats + " --pgn " + file + " --game " + std::to_string(n) +
                          " >/dev/null 2>" + err;
  const int status = std::system(cmd.c_str());
  const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!ok && why != nullptr) {
    std::ifstream in(err);
    for (std::string line; std::getline(in, line);)
      if (line.find("failed:") != std::string::npos) *why += (why->empty() ? "" : " / ") + line;
    if (why->empty()) *why = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "killed";
  }
  std::filesystem::remove(err);
  return ok;
}

std::string GamesFile() {
  const char* env = std::getenv("DRAVO_MASTER_GAMES");
  return env ? env : testsupport::MasterGamesPath();
}

TEST(DravoTableSlow, EveryMasterGameOnceWithRawClients) {
  const std::string file = GamesFile();
  const auto games = testsupport::LoadMasterGames(file);
  if (!games || games->empty()) GTEST_SKIP() << "no master games at " << file;
  int failed = 0;
  for (size_t n = 1; n <= games->size(); ++n) {
    if (std::string why; !Play(file, n, "--raw", 60, &why) && ++failed <= 10)
      ADD_FAILURE() << "game " << n << " (" << (*games)[n - 1].event << ") failed: " << why;
  }
  EXPECT_EQ(failed, 0) << "of " << games->size() << " games";
}

// Twenty soak games with seed 1 (soak_run.cpp says what it checks).
TEST(DravoTableSlow, ASoakOfTwentyGames) {
  const std::string file = GamesFile();
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no master games at " << file;
  const std::string cmd = "timeout 600 " + std::string(DRAVO_TABLE_BINARY) + " --client kv2 --pgn " + file +
                          " --soak 20 --seed 1 >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "dravo-table --soak 20 --seed 1 failed";
}

TEST(DravoTableSlow, EveryTwentyFifthMasterGameThroughThePlugIn) {
  const std::string file = GamesFile();
  const auto games = testsupport::LoadMasterGames(file);
  if (!games || games->empty()) GTEST_SKIP() << "no master games at " << file;
  std::atomic<size_t> next{1};
  std::mutex lock;
  std::vector<std::pair<size_t, std::string>> failed;
  std::vector<std::thread> runners;
  for (int i = 0; i < 4; ++i)
    runners.emplace_back([&] {
      for (size_t n; (n = next.fetch_add(25)) <= games->size();)
        if (std::string why; !Play(file, n, "", 180, &why)) {
          std::lock_guard guard(lock);
          failed.emplace_back(n, why);
        }
    });
  for (auto& r : runners) r.join();
  for (const auto& [n, why] : failed)
    ADD_FAILURE() << "game " << n << " (" << (*games)[n - 1].event << ") failed through the plug-in: " << why;
}

}  // namespace

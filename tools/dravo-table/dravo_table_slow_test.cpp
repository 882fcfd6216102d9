// Every master game once through the dravo-table binary: red in this process, black in the
// child seat, over TCP; each must be played whole, end by the resignation of the side to
// move, and match in both seats' records.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testsupport/master_games.h"

namespace {

TEST(DravoTableSlow, EveryMasterGameOnce) {
  const char* env = std::getenv("DRAVO_MASTER_GAMES");
  const std::string file = env ? env : testsupport::MasterGamesPath();
  const auto games = testsupport::LoadMasterGames(file);
  if (!games || games->empty()) GTEST_SKIP() << "no master games at " << file;
  int failed = 0;
  for (size_t n = 1; n <= games->size(); ++n) {
    const std::string cmd = "timeout 60 " + std::string(DRAVO_TABLE_BINARY) + " --client kv2 --raw --pgn " + file +
                            " --game " + std::to_string(n) + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && ++failed <= 10) ADD_FAILURE() << "game " << n << " (" << (*games)[n - 1].event << ") failed";
  }
  EXPECT_EQ(failed, 0) << "of " << games->size() << " games";
}

}  // namespace

// Whole master games through the hosted client: as red on the flat board and as black on
// the 3D board, with pictures of chosen plies and of the result dialog.
#include <gtest/gtest.h>

#include "kv2/client/game_flow_master_fixture.h"

namespace {

using kv2::testing::MasterGameTest;
using kv2::testing::MasterRun;

const testsupport::MasterGame* Game(size_t index) {
  static const auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  return games && index < games->size() ? &(*games)[index] : nullptr;
}

TEST_F(MasterGameTest, AsRedOnTheFlatBoard) {
  const auto* game = Game(0);
  if (game == nullptr) GTEST_SKIP() << "no master games at " << testsupport::MasterGamesPath();
  Play(*game, MasterRun{SIDE_RED, false, {1, 20, static_cast<int>(game->moves.size())},
                        "master-red-flat"});
}

TEST_F(MasterGameTest, AsBlackOnThe3DBoard) {
  const auto* game = Game(4);
  if (game == nullptr) GTEST_SKIP() << "no master games at " << testsupport::MasterGamesPath();
  Play(*game, MasterRun{SIDE_BLACK, true, {2, 25, static_cast<int>(game->moves.size())},
                        "master-black-3d"});
}

}  // namespace

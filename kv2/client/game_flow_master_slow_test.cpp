// More master games through the hosted client, by turns as red and black on either board.
#include <gtest/gtest.h>

#include "kv2/client/game_flow_master_fixture.h"

namespace {

using kv2::testing::MasterGameTest;
using kv2::testing::MasterRun;

// Replays recorded master games through the client, one parameterized test for each Pick, which
// fixes the game, the player's side and the view. Picks() spreads the choice over the collection
// and the test hands the chosen game to Play. Without the collection the test is skipped, not
// failed.
struct Pick {
  size_t game;
  int ownSide;
  bool view3D;
};

class MoreMasterGames : public MasterGameTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(MoreMasterGames, PlayThroughAndSave) {
  static const auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  if (!games) GTEST_SKIP() << "no master games at " << testsupport::MasterGamesPath();
  const Pick p = GetParam();
  ASSERT_LT(p.game, games->size());
  Play((*games)[p.game], MasterRun{p.ownSide, p.view3D, {}, "master-" + std::to_string(p.game),
                                   false});
}

std::vector<Pick> Picks() {
  std::vector<Pick> out;
  // Eight games, 10 to 990 in steps of 140. The side flips with each pick and the view after two,
  // so game 290 (n = 2) is red in 3D.
  for (size_t g = 10; g < 1125; g += 140) {
    const size_t n = out.size();
    out.push_back({g, n % 2 == 0 ? SIDE_RED : SIDE_BLACK, (n / 2) % 2 == 1});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Spread, MoreMasterGames, ::testing::ValuesIn(Picks()),
                         [](const ::testing::TestParamInfo<Pick>& p) {
                           return "Game" + std::to_string(p.param.game) +
                                  (p.param.ownSide == SIDE_RED ? "Red" : "Black") +
                                  (p.param.view3D ? "3D" : "Flat");
                         });

}  // namespace

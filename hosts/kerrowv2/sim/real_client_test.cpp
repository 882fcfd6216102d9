// dravo-kv2 itself (the adapter with the real game client) in the simulated host: the table
// window comes up in its 1024 x 654 frame on the generated skin, the enter request goes out,
// and unloading leaves no window and no thread of the plug-in behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "hosts/kerrowv2/sim/testing/real_client_support.h"
#include "platform/testing/reset.h"

namespace {

namespace server = kerrowv2::server;

using kerrowv2::sim::testing::ThreadsOfThisProcess;

TEST(RealClient, TheTableComesUpAndUnloadsCleanly) {
  platform::testing::ResetThisThread();
  kerrowv2::HostCalls::Clear();
  // ThreadSanitizer starts a thread of its own with the first thread a process makes; let it
  // exist before counting, so only the plug-in's threads are measured.
  std::thread([] {}).join();
  const int threadsBefore = ThreadsOfThisProcess();
  kerrowv2::sim::SimConfig config;
  config.plugin = KV2_PLUGIN;
  config.skin = kerrowv2::sim::BuiltSkinFolder();
  ASSERT_FALSE(config.skin.empty()) << "the kv2 skin is made by the build (target skins)";
  {
    kerrowv2::sim::HostSimulator sim(config);
    ASSERT_TRUE(sim.Load()) << sim.Error();
    sim.Inject(server::Encode(server::SeatUserNot{5, 0, 0, 1001, "me"}));
    sim.Inject(server::Encode(server::SeatUserNot{5, 1, 0, 1002, "rival"}));
    EXPECT_EQ(sim.RequestSetupGameFromNetworkThread(), 1);
    ASSERT_NE(sim.GameWindow(), nullptr);
    for (int i = 0; i < 10; ++i) sim.Advance(40);
    RECT frame{};
    GetWindowRect(sim.GameWindow(), &frame);
    EXPECT_EQ(frame.right - frame.left, 1024);
    EXPECT_EQ(frame.bottom - frame.top, 654);
    EXPECT_NE(sim.EngineWindow(), nullptr);
    EXPECT_EQ(sim.SentOfType(server::kGameEnterReq).size(), 1u);
    const std::string png = std::string(DRAVO_BINARY_DIR) + "/kerrowv2_real_client_table.png";
    EXPECT_TRUE(sim.SaveGameWindowPng(png));
    sim.Unload();
    EXPECT_EQ(kerrowv2::HostCalls::Starting("CDlgGame::OnDestroy").size(), 1u);
  }
  EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

TEST(RealClient, JoiningAGameUnderWayAndPacketsOfAnotherTable) {
  platform::testing::ResetThisThread();
  kerrowv2::HostCalls::Clear();
  kerrowv2::sim::SimConfig config;
  config.plugin = KV2_PLUGIN;
  config.skin = kerrowv2::sim::BuiltSkinFolder();
  kerrowv2::sim::HostSimulator sim(config);
  ASSERT_TRUE(sim.Load()) << sim.Error();
  // A game is under way at table 5: the player who joins is held back until the scene.
  sim.Inject(server::Encode(server::SeatUserNot{5, 0, 0, 1001, "me"}));
  sim.Inject(server::Encode(server::SeatUserNot{5, 1, 0, 1002, "rival"}));
  sim.Inject(server::Encode(server::UserStateNot{1001, USER_STATE_PLAYING, 0}));
  sim.Inject(server::Encode(server::UserGameStateNot{5, 1, 0, 0}));
  sim.RequestSetupGameFromNetworkThread();
  ASSERT_NE(sim.GameWindow(), nullptr);
  server::game::MoveNotify early;
  early.from = {0, 1, 2, 3};
  early.to = {2, 2, 0, 0};
  sim.Inject(server::Encode(
      server::GameLogic{0, 5, server::game::kMoveNotify, server::game::Encode(early)}));
  sim.Inject(server::Encode(server::GameStartNot{server::kGameScene, 5, 0, 0}));
  server::game::GameState state;
  state.ownSide = 1;
  state.firstSide = 1;
  state.moves = {{{9, 1, 1, 3}, {7, 2, 0, 0}, 5}};
  sim.Inject(server::Encode(
      server::GameLogic{0, 5, server::game::kGameState, server::game::Encode(state)}));
  for (int i = 0; i < 5; ++i) sim.Advance(40);
  ASSERT_NE(sim.GameWindow(), nullptr);
  // A packet of table 9: reported to the server, and the player is made to leave.
  sim.Inject(server::Encode(server::GameTableNot{server::kGameStop, 9}));
  for (int i = 0; i < 3; ++i) sim.Advance(40);
  EXPECT_EQ(sim.SentOfType(server::kClientLogReq).size(), 1u);
  EXPECT_EQ(kerrowv2::HostCalls::Starting("OnPacket 258 1 1").size(), 1u);
  EXPECT_EQ(sim.GameWindow(), nullptr);
  // Watching the same table: another table's packet closes the watcher's window.
  sim.Inject(server::Encode(server::SeatUserNot{5, 0, 0, 1003, "other"}));
  sim.RequestSetupGame();
  ASSERT_NE(sim.GameWindow(), nullptr);
  sim.Inject(server::Encode(server::GameTableNot{server::kGameStop, 9}));
  for (int i = 0; i < 3; ++i) sim.Advance(40);
  EXPECT_EQ(kerrowv2::HostCalls::Starting("CloseGame 0").size(), 1u);
  EXPECT_EQ(sim.GameWindow(), nullptr);
  sim.Unload();
}

}  // namespace

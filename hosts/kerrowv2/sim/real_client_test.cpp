// dravo-kv2 itself (the adapter with the real game client) in the simulated host: the table
// window comes up in its 1024 x 654 frame on the generated skin, the enter request goes out,
// and unloading leaves no window and no thread of the plug-in behind.
#include <gtest/gtest.h>

#include <dirent.h>

#include <filesystem>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "platform/testing/reset.h"

namespace {

namespace server = kerrowv2::server;

int ThreadsOfThisProcess() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
  }
  return count;
}

TEST(RealClient, TheTableComesUpAndUnloadsCleanly) {
  platform::testing::ResetThisThread();
  kerrowv2::HostCalls::Clear();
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

}  // namespace

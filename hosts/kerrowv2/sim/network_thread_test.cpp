// The network thread and the GUI thread: game packets from a real network thread reach the
// game client in the order they came, also while the GUI thread sits in a modal hall box.
#include <gtest/gtest.h>

#include <sstream>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "platform/testing/reset.h"

namespace {

namespace server = kerrowv2::server;

std::vector<std::string> MessagesOf(const char* journal) {
  std::vector<std::string> out;
  std::istringstream in(journal);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("OnGameMessage", 0) == 0) out.push_back(line.substr(0, line.find(' ', 17)));
  return out;
}

// Seats the own user (1001, chair 0) and an opponent (1002, chair 1) at table 5.
void SeatBoth(kerrowv2::sim::HostSimulator& sim) {
  sim.Inject(server::Encode(server::SeatUserNot{5, 0, 0, 1001, "me"}));
  sim.Inject(server::Encode(server::SeatUserNot{5, 1, 0, 1002, "rival"}));
}

std::vector<uint8_t> Logic(uint32_t subType) {
  return server::Encode(server::GameLogic{0, 5, subType, {static_cast<uint8_t>(subType)}});
}

TEST(NetworkThread, PacketsKeepTheirOrderWhileAHallBoxIsOpen) {
  platform::testing::ResetThisThread();
  kerrowv2::sim::SimConfig config;
  config.plugin = KV2_TEST_PLUGIN;
  kerrowv2::sim::HostSimulator sim(config);
  ASSERT_TRUE(sim.Load()) << sim.Error();
  auto control = reinterpret_cast<void (*)(const char*)>(sim.Symbol("KV2FakeClientControl"));
  auto journal = reinterpret_cast<const char* (*)()>(sim.Symbol("KV2FakeClientJournal"));
  control("clear");
  control("box-on-message 1");
  SeatBoth(sim);
  sim.RequestSetupGame();
  ASSERT_NE(sim.GameWindow(), nullptr);
  uint64_t last = 0;
  int asked = 0;
  CRoomManager::HostSkin()->SetHxResponder([&](const CClientSkin::HxBox&) -> std::optional<int> {
    if (++asked == 1) {
      // While the box is open the network thread hands over ten more packets.
      for (uint32_t sub = 2; sub <= 11; ++sub) last = sim.Link().Push(Logic(sub));
      return std::nullopt;
    }
    return sim.Link().Handled() >= last ? std::optional<int>(IDOK) : std::nullopt;
  });
  sim.Inject(Logic(1));
  sim.Advance(40);  // timer 100: the pump dispatches 1, whose box lets 2..11 arrive
  sim.Advance(40);
  CRoomManager::HostSkin()->SetHxResponder(nullptr);
  std::vector<std::string> expected;
  for (int sub = 1; sub <= 11; ++sub) expected.push_back("OnGameMessage #1 " + std::to_string(sub));
  EXPECT_EQ(MessagesOf(journal()), expected);
  EXPECT_GT(asked, 1);
}

}  // namespace

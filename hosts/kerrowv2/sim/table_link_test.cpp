// dravo-kv2 in the simulated host on a table server's connection (the KerrowV2 end over the
// in-process queue): the login goes to the end, the window opens once the records seat the
// user, the host's ready request is packet 4, the start reaches the table, and the
// idle signal follows the work the packets bring (virtual time moves only while it is off).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "hosts/kerrowv2/player.h"
#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"
#include "hosts/kerrowv2/server/table_hall_link.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"
#include "platform/clock/clock.h"
#include "platform/testing/reset.h"

namespace {

using namespace std::chrono_literals;
namespace server = kerrowv2::server;

// The end on the queue, pumped by a thread of its own.
class QueueTable {
 public:
  QueueTable() {
    m_Server.SetSender(m_Transport);
    m_Pump = std::thread([this] {
      while (!m_Stop) {
        m_Transport.Pump();
        std::this_thread::sleep_for(1ms);
      }
    });
  }
  ~QueueTable() {
    m_Stop = true;
    m_Pump.join();
  }
  std::unique_ptr<table::ClientLink> Connect() { return m_Transport.Connect(); }

 private:
  table::FixedThinkClockSource m_Clock{2000};
  table::TableCore m_Core{m_Clock, nullptr};
  server::KerrowV2End m_End;
  table::TableServer m_Server{m_Core, m_End, nullptr};
  table::QueueTransport m_Transport{m_Server, {}, nullptr};
  std::atomic<bool> m_Stop{false};
  std::thread m_Pump;
};

// The other player: the host library's own network player, no plug-in.
class RawHost final : public CPlayer {
 public:
  ~RawHost() override { Disconnect(); }
  void ProcessPacket(uint32_t type, CSerBuffer& buffer) override {
    CPlayer::ProcessPacket(type, buffer);
    delete &buffer;
  }
  bool Ready() {
    CSerBuffer out;
    out << ptPacketHeader(server::kGameStartReq);
    return SendPacket(out);
  }
};

std::vector<uint32_t> GameSubTypes(const std::vector<std::vector<uint8_t>>& packets) {
  std::vector<uint32_t> out;
  for (const auto& p : packets) {
    server::GameLogic logic;
    if (server::HallPacketType(p) == server::kGameLogic && server::Decode(p, logic)) out.push_back(logic.subType);
  }
  return out;
}

TEST(TableLink, ThePlugInLogsInToTheTableServerAndStartsAGame) {
  platform::testing::ResetThisThread();
  QueueTable table;
  server::TableHallLink link(table.Connect());
  kerrowv2::sim::SimConfig config;
  config.plugin = KV2_PLUGIN;
  config.skin = kerrowv2::sim::BuiltSkinFolder();
  config.link = &link;
  config.login = {"red", 1001, 1, 0};
  kerrowv2::sim::HostSimulator sim(config);
  ASSERT_TRUE(sim.Load()) << sim.Error();
  EXPECT_EQ(sim.Player()->GetGSInfo().gameName, "Dravo");
  ASSERT_TRUE(sim.WaitUntilAtTable(5s));
  EXPECT_EQ(sim.Player()->GetUserRecord(1001).state, USER_STATE_SEATED);
  ASSERT_EQ(sim.RequestSetupGame(), 1);
  ASSERT_NE(sim.GameWindow(), nullptr);
  EXPECT_EQ(sim.SentOfType(server::kGameEnterReq).size(), 1u);

  // Idle: nothing is left once the login's packets are handled and a pump has run.
  for (int i = 0; i < 10 && !sim.Idle(); ++i) sim.Advance(40);
  EXPECT_TRUE(sim.Idle());

  // The hall's ready request for the table.
  ASSERT_TRUE(sim.RequestStart());
  EXPECT_EQ(sim.SentOfType(server::kGameStartReq).size(), 1u);

  server::TableHallLink blackLink(table.Connect());
  RawHost black;
  ASSERT_TRUE(black.Connect(&blackLink, {"black", 1002, 1, 1}, 5000));
  ASSERT_TRUE(sim.ServeUntil([&] { return sim.Player()->GetUserRecord(1002).state == USER_STATE_SEATED; }, 5s));
  ASSERT_TRUE(black.Ready());
  // The start: 305 with red's own side, then 307 (the board opens for red).
  ASSERT_TRUE(sim.ServeUntil([&] { return GameSubTypes(sim.Received()).size() >= 2; }, 5s));
  EXPECT_EQ(GameSubTypes(sim.Received()), (std::vector<uint32_t>{server::game::kGameStart, server::game::kTimeRule}));
  EXPECT_TRUE(sim.ServeUntil([&] { return sim.PacketsHandled() == sim.PacketsReceived(); }, 5s));
  EXPECT_FALSE(sim.Idle());  // handed over, not yet pumped into the game client
  const uint64_t start = platform::clock::NowMs();
  while (!sim.Idle()) sim.Advance(40);
  EXPECT_LE(platform::clock::NowMs() - start, 200u);

  const auto png = std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "kerrowv2-sim" / "table-link-start.png";
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(sim.SaveGameWindowPng(png.string()));
  sim.Unload();
}

}  // namespace

namespace {

// How long each kind of packet keeps the table from idling: the pump for any packet, a move
// animation for 309, the result's wait and animation for a game over with a winner or a draw.
TEST(TableLink, IdleWaitsForTheWorkEachPacketBrings) {
  platform::testing::ResetThisThread();
  kerrowv2::sim::SimConfig config;
  config.plugin = KV2_PLUGIN;
  config.skin = kerrowv2::sim::BuiltSkinFolder();
  kerrowv2::sim::HostSimulator sim(config);
  ASSERT_TRUE(sim.Load()) << sim.Error();
  const int move = sim.Skin()->MoveMs(), result = sim.Skin()->ResultMs();
  ASSERT_GT(move, 0);
  ASSERT_GT(result, 0);
  auto logic = [](uint32_t sub, std::vector<uint8_t> payload) {
    return server::Encode(server::GameLogic{0, 5, sub, std::move(payload)});
  };
  server::game::MoveNotify notify;
  notify.from = {9, 1, 1, 3};
  notify.to = {7, 2, 0, 0};
  notify.side = 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    uint64_t work;
  } cases[] = {
      {"a seat notice", server::Encode(server::SeatUserNot{5, 1, 0, 1002, "rival"}), 140},
      {"a time rule", logic(server::game::kTimeRule, server::game::EncodeTimeRule({})), 140},
      {"a move", logic(server::game::kMoveNotify, server::game::Encode(notify)), 140u + move + 80},
      {"red wins", logic(server::game::kGameOver, server::game::Encode(server::game::GameOver{1, {}})),
       140u + 1500 + result + 160},
      {"the opponent left", logic(server::game::kGameOver, server::game::Encode(server::game::GameOver{5, {}})), 140},
  };
  for (const Case& c : cases) {
    while (!sim.Idle()) sim.Advance(40);
    sim.Inject(c.packet);
    const uint64_t start = platform::clock::NowMs();
    EXPECT_FALSE(sim.Idle()) << c.what;
    while (!sim.Idle()) sim.Advance(40);
    const uint64_t took = platform::clock::NowMs() - start;
    EXPECT_GE(took, c.work) << c.what;
    EXPECT_LT(took, c.work + 40) << c.what;
  }
  sim.Unload();
}

}  // namespace

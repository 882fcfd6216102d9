// dravo-kv2 (the adapter with the real game client) in the simulated host at a table it did
// not start: joining a game under way (the table's scene and the game's state after a move
// that came too early), watching a game (the table takes no move and no resignation of a
// watcher), and packets of another table arriving for a player or a watcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/kerrowv2/hall_records.h"
#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/testing/real_client_support.h"
#include "hosts/kerrowv2/sim/testing/scripted_table.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"

namespace {

namespace server = kerrowv2::server;
namespace game = kerrowv2::server::game;
using namespace kerrowv2::sim::testing;

constexpr int32_t kRed = 1002, kBlack = 1004;

class RealTable : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ResetThisThread();
    kerrowv2::HostCalls::Clear();
    glog.Clear();
    threadsBefore = ThreadsOfThisProcess();
  }
  // The own move from `from` to `to` (board rows and columns) by two clicks: the 308s it sent.
  std::vector<game::Move> Click(kerrowv2::sim::HostSimulator& sim, ScriptedTable& table,
                                int32_t ownSide, const char* move) {
    const table::Move m = MoveOf(move);
    EXPECT_TRUE(sim.ClickBoardPoint(m.fromRow, m.fromCol, ownSide));
    EXPECT_TRUE(sim.ClickBoardPoint(m.toRow, m.toCol, ownSide));
    return table.AnswerOwnMoves();
  }
  int threadsBefore = 0;
};

TEST_F(RealTable, JoiningAGameUnderWayShowsItsPositionAndPlaysOn) {
  {
    kerrowv2::sim::HostSimulator sim(RealClientConfig(KV2_PLUGIN));
    ASSERT_TRUE(sim.Load()) << sim.Error();
    ScriptedTable table(sim, kTable);
    // The two play already; the table's game is under way.
    table.Send(server::Encode(server::UserStateNot{kMe, USER_STATE_PLAYING, 0}));
    table.Send(server::Encode(server::UserStateNot{kBlack, USER_STATE_PLAYING, 0}));
    table.Send(server::Encode(server::UserGameStateNot{kTable, 1, 0, 0}));
    ASSERT_TRUE(table.Open({{0, kMe, "me"}, {1, kBlack, "rival"}}));
    ASSERT_EQ(sim.Player()->GetUserRecord(kMe).state, USER_STATE_PLAYING);
    // What the server sent before the scene is held back: the draw question never opens (it
    // would stand over the board and take the clicks below).
    table.SendGame(game::kDrawAsk, game::Encode(game::Count{0}));

    // The scene, then the state: red's cannon to the centre, black's horse out; red to move.
    table.ResumeGame(1, {"h2e2", "h9g7"});
    EXPECT_TRUE(sim.SaveGameWindowPng(ArtifactPath("join-under-way.png")));
    // The cannon stands on e2 only in the resumed position; the chariot never left a0.
    const auto sent = Click(sim, table, 1, "e2e6");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].from, (game::Cell{7, 4, 1, 6}));
    EXPECT_EQ(sent[0].to, (game::Cell{3, 4, 2, 7}));
    EXPECT_TRUE(Click(sim, table, 1, "a0a2").size() == 0u) << "black's turn";
    table.OpponentMoves("g7e6");
    const auto chariot = Click(sim, table, 1, "a0a1");
    ASSERT_EQ(chariot.size(), 1u);
    EXPECT_EQ(chariot[0].from, (game::Cell{9, 0, 1, 2}));
    EXPECT_TRUE(sim.SaveGameWindowPng(ArtifactPath("join-played-on.png")));
    EXPECT_EQ(TroubleInTheLog(), std::vector<std::string>{});
    sim.Unload();
  }
  EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

TEST_F(RealTable, AWatcherSeesTheGameButCannotMoveOrResign) {
  {
    kerrowv2::sim::HostSimulator sim(RealClientConfig(KV2_PLUGIN));
    ASSERT_TRUE(sim.Load()) << sim.Error();
    ScriptedTable table(sim, kTable);
    ASSERT_TRUE(table.Open({{0, kRed, "red"}, {1, kBlack, "black"}, {0, kMe, "me", true}}));
    ASSERT_EQ(sim.Player()->GetUserRecord(kMe).state, USER_STATE_WATCHING);
    table.StartGame(1, {kRed, kBlack});
    table.OpponentMoves("h2e2");  // red, as the server relays it
    table.OpponentMoves("h9g7");

    // Red to move, seen from red: neither a move nor the resignation goes out.
    EXPECT_TRUE(Click(sim, table, 1, "e2e6").empty());
    ASSERT_TRUE(sim.ClickButton("", "Resign"));
    ASSERT_TRUE(sim.ClickButton("dlgResign", "WantResign"));
    ASSERT_TRUE(sim.ClickButton("", "Start"));
    EXPECT_EQ(table.TakeSentGameMessages(), std::vector<uint32_t>{});
    EXPECT_EQ(table.TakeSentHallPackets(), std::vector<uint32_t>{server::kGameEnterReq});
    EXPECT_TRUE(sim.SaveGameWindowPng(ArtifactPath("watch-table.png")));

    // The game goes on and ends without the watcher; its result shows.
    table.OpponentMoves("e2e6");
    table.EndGame(1, 0, 0);
    EXPECT_TRUE(sim.SaveGameWindowPng(ArtifactPath("watch-result.png")));
    ASSERT_TRUE(sim.ClickButton("dlgGameRedWin", "OkResult"));
    ASSERT_TRUE(table.Settle());
    EXPECT_EQ(table.TakeSentGameMessages(), std::vector<uint32_t>{});
    EXPECT_EQ(TroubleInTheLog(), std::vector<std::string>{});
    sim.Unload();
  }
  EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

// Another table's packet in the middle of a game, for a player and for a watcher.
struct WrongTableCase {
  const char* name;
  bool watcher;
  std::vector<uint8_t> packet;
  const char* logged;                  // the refusal's text (UTF-8), "" when the packet is taken
  std::vector<std::string> kept = {};  // the log's note on a packet taken
};

class RealWrongTable : public RealTable, public ::testing::WithParamInterface<WrongTableCase> {};

TEST_P(RealWrongTable, LeavesTheTableOnlyForAPacketOfAnotherTable) {
  const WrongTableCase& c = GetParam();
  {
    kerrowv2::sim::HostSimulator sim(RealClientConfig(KV2_PLUGIN));
    ASSERT_TRUE(sim.Load()) << sim.Error();
    ScriptedTable table(sim, kTable);
    ASSERT_TRUE(table.Open(
        c.watcher
            ? std::vector<Sitter>{{0, kRed, "red"}, {1, kBlack, "black"}, {0, kMe, "me", true}}
            : std::vector<Sitter>{{0, kMe, "me"}, {1, kBlack, "black"}}));
    table.StartGame(
        1, c.watcher ? std::vector<int32_t>{kRed, kBlack} : std::vector<int32_t>{kMe, kBlack});
    if (c.watcher)
      table.OpponentMoves("h2e2");
    else
      ASSERT_EQ(Click(sim, table, 1, "h2e2").size(), 1u);
    table.OpponentMoves("h9g7");
    ASSERT_EQ(TroubleInTheLog(), std::vector<std::string>{});

    table.Send(c.packet);
    const std::string logged = platform::text::Utf8ToGbk(c.logged);
    const auto reports = sim.SentOfType(server::kClientLogReq);
    if (logged.empty()) {
      EXPECT_NE(sim.GameWindow(), nullptr);
      EXPECT_TRUE(reports.empty());
      EXPECT_EQ(TroubleInTheLog(), c.kept);
      // The table plays on.
      EXPECT_EQ(Click(sim, table, 1, "e2e6").size(), c.watcher ? 0u : 1u);
    } else {
      EXPECT_EQ(sim.GameWindow(), nullptr);
      ASSERT_EQ(reports.size(), 1u);
      server::ClientLogReq report;
      ASSERT_TRUE(server::Decode(reports[0], report));
      EXPECT_EQ(report.text, logged);
      EXPECT_EQ(glog.Matching(logged).size(), 1u);
      // A watcher's window is closed; a player is made to leave the table by the host.
      EXPECT_EQ(kerrowv2::HostCalls::Starting("OnPacket 258 1 1").size(), c.watcher ? 0u : 1u);
      EXPECT_EQ(kerrowv2::HostCalls::Starting("CloseGame 0").size(), c.watcher ? 1u : 0u);
      // What the server still sends for the table finds no window.
      table.OpponentMoves("e2e6");
    }
    sim.Unload();
  }
  EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

std::vector<uint8_t> GameOf(uint32_t tableId, uint32_t subType, const game::Bytes& payload) {
  return server::Encode(server::GameLogic{0, tableId, subType, payload});
}

INSTANTIATE_TEST_SUITE_P(
    Packets, RealWrongTable,
    ::testing::Values(
        WrongTableCase{"PlayerGetsAMoveOfTable9", false,
                       GameOf(9, game::kMoveNotify, game::Encode(game::MoveNotify{})),
                       "接收到不属于当前桌[5]的数据包GAME_PACKAGE_LOGIC[309]，房间号[9]"},
        WrongTableCase{"WatcherGetsTheStopOfTable9", true,
                       server::Encode(server::GameTableNot{server::kGameStop, 9}),
                       "接收到不属于当前桌[5]的数据包[GAME_PACKAGE_STOP]，房间号[9]"},
        WrongTableCase{"PlayerGetsASeatContinueOfTable9AtAnotherChair", false,
                       server::Encode(server::GameSeatContinueNot{9, 1}),
                       "接收到不属于当前桌[5][0]的数据包[GAME_PACKAGE_CONTINUE_GAME]，位置[9][1]"},
        WrongTableCase{
            "PlayerGetsASeatContinueOfTable9AtItsOwnChair",
            false,
            server::Encode(server::GameSeatContinueNot{9, 0}),
            "",
            {"CMyDlgGame::ProcessGameMessage: packet 309 of table 9 taken by its chair 0"}},
        WrongTableCase{
            "WatcherGetsAMessageOfItsOwnTable", true,
            GameOf(kTable, game::kSystemText, game::Encode(game::SystemText{0, "hello"})), ""}),
    [](const ::testing::TestParamInfo<WrongTableCase>& p) { return std::string(p.param.name); });

}  // namespace

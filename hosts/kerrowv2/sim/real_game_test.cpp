// Whole games of dravo-kv2 (the adapter with the real game client) in the simulated host,
// against a scripted server over the real network thread: the player's moves by clicks on the
// board, the other side's as the server relays them, a resignation each way, the result dialog,
// the next game, closing the table and unloading.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/host_simulator.h"
#include "hosts/kerrowv2/sim/testing/real_client_support.h"
#include "hosts/kerrowv2/sim/testing/scripted_table.h"
#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/testing/reset.h"
#include "platform/text/gbk.h"
#include "platform/ui/file_dialog.h"

namespace {

namespace server = kerrowv2::server;
namespace game = kerrowv2::server::game;
using namespace kerrowv2::sim::testing;

constexpr int32_t kRival = 1002;

// One ply at a time: red first. Every own move after the first depends on what came before:
// the own piece must stand where the last own move put it, and a capture's target is the
// piece the other side moved there.
constexpr const char* kPlies[] = {"h2e2", "h9g7", "e2e6", "g7e6", "b2e2", "c6c5", "e2e6"};

// A record key as the profile calls read it ("" when missing).
std::string RecordKey(const std::string& file, const char* section, const std::string& key) {
  return platform::files::ReadProfileValue(platform::files::ToWindowsName(file), section, key)
      .value_or("");
}

// The record of the resigned game: the own colour, the players, every ply with its cells (the
// last one takes the horse the other side brought to e6), and the result the server announced.
void ExpectRecord(const std::string& file, int32_t ownSide, int32_t winner) {
  EXPECT_EQ(RecordKey(file, "DATA", "SELF"), std::to_string(ownSide));
  EXPECT_EQ(RecordKey(file, "DATA", ownSide == 1 ? "Red_Name" : "Black_Name"), "me");
  EXPECT_EQ(RecordKey(file, "DATA", ownSide == 1 ? "Black_Name" : "Red_Name"), "rival");
  EXPECT_EQ(RecordKey(file, "DATA", "STEPS"), std::to_string(std::size(kPlies)));
  EXPECT_EQ(RecordKey(file, "DATA", "Step_1"), "7,7,7,4");
  EXPECT_EQ(RecordKey(file, "DATA", "Data_4"), "2,3,1,6");
  EXPECT_EQ(RecordKey(file, "DATA", "Step_7"), "7,4,3,4");
  EXPECT_EQ(RecordKey(file, "DATA", "Data_7"), "1,6,2,3");
  EXPECT_EQ(RecordKey(file, "DATA", "RESULT"), std::to_string(winner));
}

const char* ResultDialog(int32_t winner) {
  return winner == 1 ? "dlgGameRedWin" : "dlgGameBlackWin";
}

struct GameCase {
  const char* name;
  int32_t ownSide;
  bool board3D;
};

class RealGame : public ::testing::TestWithParam<GameCase> {
 protected:
  std::string Picture(const char* what) const {
    return ArtifactPath(std::string("game-") + GetParam().name + "-" + what + ".png");
  }
  // The plies in order: the own ones clicked on the board (each must go out as one 308 with
  // the cells the server's board holds), the other side's relayed by the server.
  void PlayPlies(kerrowv2::sim::HostSimulator& sim, ScriptedTable& table) {
    const GameCase c = GetParam();
    int32_t side = 1;
    for (const char* ply : kPlies) {
      if (side == c.ownSide) {
        const table::Move move = MoveOf(ply);
        const game::Cell from = table.At(move.fromRow, move.fromCol),
                         to = table.At(move.toRow, move.toCol);
        ASSERT_TRUE(sim.ClickBoardPoint(move.fromRow, move.fromCol, c.ownSide, c.board3D));
        ASSERT_TRUE(sim.ClickBoardPoint(move.toRow, move.toCol, c.ownSide, c.board3D));
        const auto sent = table.AnswerOwnMoves();
        ASSERT_EQ(sent.size(), 1u) << ply;
        EXPECT_EQ(sent[0].from, from) << ply;
        EXPECT_EQ(sent[0].to, to) << ply;
      } else {
        table.OpponentMoves(ply);
        EXPECT_TRUE(table.AnswerOwnMoves().empty()) << "the other side's turn: " << ply;
      }
      side = side == 1 ? 2 : 1;
    }
  }
};

TEST_P(RealGame, MovesBothWaysResignationsResultsCloseAndUnload) {
  const GameCase c = GetParam();
  const int32_t rivalSide = c.ownSide == 1 ? 2 : 1;
  platform::testing::ResetThisThread();
  kerrowv2::HostCalls::Clear();
  glog.Clear();
  const int threadsBefore = ThreadsOfThisProcess();
  {
    // Red sits at chair 0, black at chair 1.
    const int32_t ownChair = c.ownSide - 1;
    kerrowv2::sim::SimConfig config = RealClientConfig(KV2_PLUGIN);
    config.login.chair = ownChair;
    kerrowv2::sim::HostSimulator sim(config);
    ASSERT_TRUE(sim.Load()) << sim.Error();
    UseBoard3D(sim, c.board3D);
    ScriptedTable table(sim, kTable);
    ASSERT_TRUE(table.Open({{ownChair, kMe, "me"}, {1 - ownChair, kRival, "rival"}}));
    EXPECT_EQ(table.TakeSentHallPackets(), (std::vector<uint32_t>{server::kGameEnterReq}));

    // A new table: the server asks for the kind of game; the answer is the player's ready.
    table.SendGame(game::kAskGameType, {});
    ASSERT_TRUE(sim.ClickButton("dlgAskGameType", "NormalGame"));
    ASSERT_TRUE(sim.ClickButton("dlgAskGameType", "SetGameType"));
    EXPECT_EQ(table.TakeSentGameMessages(), (std::vector<uint32_t>{game::kSetGameType}));
    EXPECT_EQ(table.TakeSentHallPackets(), (std::vector<uint32_t>{server::kGameStartReq}));
    table.StartGame(c.ownSide, {kMe, kRival});
    PlayPlies(sim, table);
    // Lines for the table from the network thread: the other player's chat (the hall shows it
    // as well) and a system line of the table (the table's alone).
    table.Send(
        server::Encode(server::RoomChatMessageAck{kRival, "", platform::text::Utf8ToGbk("好棋")}));
    table.Send(
        server::Encode(server::GameSysMessage{kTable, true, platform::text::Utf8ToGbk("欢迎")}));
    EXPECT_EQ(kerrowv2::HostCalls::Starting("OnPacket 136 1002|").size(), 1u);
    EXPECT_EQ(kerrowv2::HostCalls::Starting("InsertChatMessage").size(), 0u);
    EXPECT_TRUE(sim.SaveGameWindowPng(Picture("table")));

    // The player resigns through the table's button and its question.
    ASSERT_TRUE(sim.ClickButton("", "Resign"));
    ASSERT_TRUE(sim.ClickButton("dlgResign", "WantResign"));
    EXPECT_EQ(table.TakeSentGameMessages(), (std::vector<uint32_t>{game::kResign}));
    table.EndGame(rivalSide, rivalSide == 1 ? 10 : -10, rivalSide == 2 ? 10 : -10);
    EXPECT_TRUE(sim.SaveGameWindowPng(Picture("lost")));
    // The game saved from the result dialog: both sides' moves as the board took them.
    const std::string record = sim.RunFolder() + "/first game.mxq";
    platform::ui::SetFileDialogResponder([&](const platform::ui::FileDialogRequest&) {
      return std::optional<std::string>(platform::files::ToWindowsName(record));
    });
    ASSERT_TRUE(sim.ClickButton(ResultDialog(rivalSide), "SaveResult"));
    platform::ui::SetFileDialogResponder(nullptr);
    ASSERT_TRUE(table.Settle());
    ExpectRecord(record, c.ownSide, rivalSide);

    // The next game, started with the table's Start (shown again once the saved result has
    // reset the table); the other side resigns (the server announces the own win at once).
    ASSERT_TRUE(sim.ClickButton("", "Start"));
    EXPECT_EQ(table.TakeSentHallPackets(), (std::vector<uint32_t>{server::kGameStartReq}));
    table.StartGame(c.ownSide, {kMe, kRival});
    table.EndGame(c.ownSide, c.ownSide == 1 ? 12 : -12, c.ownSide == 2 ? 12 : -12);
    EXPECT_TRUE(sim.SaveGameWindowPng(Picture("won")));
    ASSERT_TRUE(sim.ClickButton(ResultDialog(c.ownSide), "OkResult"));
    ASSERT_TRUE(table.Settle());
    // The dialog's OK made the table ready for another game.
    ASSERT_TRUE(sim.ClickButton("", "Start"));
    EXPECT_EQ(table.TakeSentHallPackets(), (std::vector<uint32_t>{server::kGameStartReq}));

    // Closing the table.
    ASSERT_TRUE(sim.ClickButton("", "CloseWindow"));
    ASSERT_TRUE(table.Settle());
    EXPECT_EQ(sim.GameWindow(), nullptr);
    EXPECT_EQ(kerrowv2::HostCalls::Starting("CloseGame 0").size(), 1u);
    EXPECT_EQ(kerrowv2::HostCalls::Starting("CDlgGame::OnDestroy").size(), 1u);
    EXPECT_EQ(TroubleInTheLog(), std::vector<std::string>{});
    EXPECT_EQ(sim.SentOfType(server::kClientLogReq).size(), 0u);
    sim.Unload();
  }
  EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

INSTANTIATE_TEST_SUITE_P(Sides, RealGame,
                         ::testing::Values(GameCase{"red-flat", 1, false},
                                           GameCase{"black-3d", 2, true}),
                         [](const ::testing::TestParamInfo<GameCase>& p) {
                           std::string name = p.param.name;
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

}  // namespace

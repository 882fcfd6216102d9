// The KerrowV2 end against the kv2 client's own code: every game message the end writes is
// read with the client's readers (exactly, no byte left over), and the end reads what the
// client's writers and senders produce. The two sides were written apart from each other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hosts/kerrowv2/server/testing/end_table.h"
#include "kv2/client/board_model.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/game_msg_senders.h"
#include "kv2/client/testing/game_services_stub.h"

namespace {

using kerrowv2::server::Bytes;
using kerrowv2::server::testing::EndTable;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The game messages (sub-type, payload) among a host's packets.
std::vector<std::pair<uint32_t, Bytes>> GameMessages(const std::vector<Bytes>& packets) {
  // Keeps the order of arrival. Packets of other types, and game packets that do not decode, are
  // left out, so a lost message shows up later as a failure in Only.
  std::vector<std::pair<uint32_t, Bytes>> out;
  for (const Bytes& p : packets) {
    kerrowv2::server::GameLogic g;
    if (kerrowv2::server::HallPacketType(p) == kerrowv2::server::kGameLogic && kerrowv2::server::Decode(p, g))
      out.emplace_back(g.subType, g.payload);
  }
  return out;
}

// Reads a payload as the client's dispatcher does; the reader must take it whole.
template <typename Msg>
Msg ClientRead(const Bytes& payload, bool (*reader)(CGameMsgBuffer&, Msg&)) {
  // Msg is deduced from the reader that is passed in. The checks are EXPECTs because an ASSERT
  // cannot be used in a function that returns a value; after a refused read the test goes on with
  // whatever the zeroed message holds by then.
  CGameMsgBuffer buffer;
  Msg msg{};
  EXPECT_TRUE(LoadPayload(buffer, payload.data(), static_cast<int>(payload.size())));
  EXPECT_TRUE(reader(buffer, msg));
  EXPECT_FALSE(buffer.HasError());
  EXPECT_EQ(buffer.Remaining(), 0) << "bytes the client's reader leaves";
  return msg;
}

// Gives the first message of the sub-type. The result refers into `messages`, so a temporary list
// may be passed only where the payload is used within the same expression, as the calls below do.
const Bytes& Only(const std::vector<std::pair<uint32_t, Bytes>>& messages, uint32_t subType) {
  // Static, so that the reference returned after a failure stays valid. The caller then reads an
  // empty payload.
  static const Bytes none;
  for (const auto& [type, payload] : messages)
    if (type == subType) return payload;
  ADD_FAILURE() << "no 306/" << subType;
  return none;
}

// Runs a client sender against a stub that collects what it sends, then feeds each message to the
// end as if `host` had sent it.
void FromClient(EndTable& t, std::size_t host, const std::function<void(IGameServices*)>& sender) {
  kv2::testing::GameServicesStub services;
  sender(&services);
  for (const kv2::testing::SentGameMessage& m : services.sent) t.Game(host, m.subType, m.payload);
}

// Builds the move payload from the board's cells before the move, source first and then target.
// The board must therefore stand at the position in which the move is to be played.
Bytes ClientMove(const CBoardModel& board, const char* text) {
  const table::Move m = kerrowv2::server::testing::M(text);
  CGameMsgBuffer buffer;
  buffer.WriteCell(board.Cell(m.fromRow, m.fromCol)).WriteCell(board.Cell(m.toRow, m.toCol));
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

TEST(Kv2EndCross, TheClientsReadersTakeEveryMessageOfTheEnd) {
  EndTable t;
  const std::size_t red = t.AddHost(0, 1001, "red"), black = t.AddHost(1, 1002, "black");
  t.Ready(red);
  // What came before the second ready is thrown away, so the lists below hold only what the start
  // of the game brings.
  t.Packets(red), t.Packets(black);
  t.Ready(black);
  auto atRed = GameMessages(t.Packets(red)), atBlack = GameMessages(t.Packets(black));
  const MsgGameStart redStart = ClientRead(Only(atRed, MSG_GAME_START), ReadMsgGameStart);
  EXPECT_EQ(redStart.firstSide, SIDE_RED);
  EXPECT_EQ(redStart.ownSide, SIDE_RED);
  EXPECT_EQ(ClientRead(Only(atBlack, MSG_GAME_START), ReadMsgGameStart).ownSide, SIDE_BLACK);
  EXPECT_EQ((std::vector<float>{redStart.gameTime, redStart.stepTime, redStart.limitTime}),
            (std::vector<float>{1200, 60, 30}));
  const MsgTimeRule rule = ClientRead(Only(atRed, MSG_TIME_RULE), ReadMsgTimeRule);
  EXPECT_EQ(rule.clocks[CLOCK_GAME + SIDE_RED], 1200);
  EXPECT_EQ(rule.clocks[CLOCK_LIMIT], 30);

  t.Move(red, "h2e2");
  atBlack = GameMessages(t.Packets(black));
  const MsgMoveNotify moved = ClientRead(Only(atBlack, MSG_MOVE_NOTIFY), ReadMsgMoveNotify);
  // In h2e2 the file gives the column and 9 minus the rank gives the row: h2 is row 7, column 7,
  // and e2 is row 7, column 4. The target is empty because cells are sent as they stood before the
  // move.
  EXPECT_EQ(moved.from, (BoardCell{7, 7, SIDE_RED, PIECE_CANNON}));
  EXPECT_EQ(moved.to, (BoardCell{7, 4, SIDE_NONE, PIECE_NONE}));
  EXPECT_EQ(moved.side, SIDE_RED);
  EXPECT_EQ(moved.clocks[CLOCK_GAME + SIDE_RED], 1198);  // 2 s of think time
  ClientRead(Only(atBlack, MSG_TIME_RULE), ReadMsgTimeRule);

  // Seat -1 makes this host a watcher. Joining after one ply, it gets the game so far in a state
  // message, with red as its own side although it plays neither.
  const std::size_t watcher = t.AddHost(-1, 1003, "watcher");
  const MsgGameState state = ClientRead(Only(GameMessages(t.Packets(watcher)), MSG_GAME_STATE), ReadMsgGameState);
  EXPECT_EQ(state.ownSide, SIDE_RED);
  EXPECT_EQ(state.state.firstSide, SIDE_RED);
  ASSERT_EQ(state.state.moves.size(), 1u);
  EXPECT_EQ(state.state.moves[0].from, moved.from);
  EXPECT_EQ(state.state.moves[0].elapsedSeconds, 2u);
  t.Packets(red);

  t.Game(red, MSG_REPENT_REQUEST, {});
  EXPECT_EQ(ClientRead(Only(GameMessages(t.Packets(black)), MSG_REPENT_ASK), ReadMsgCount).count, 0);
  FromClient(t, black, [](IGameServices* s) { SendRepentAnswer(s, true); });
  // The count is the number of moves that stay. Only h2e2 had been played, so 0 remain and it is
  // red's turn again.
  EXPECT_EQ(ClientRead(Only(GameMessages(t.Packets(red)), MSG_UNDO), ReadMsgCount).count, 0);
  t.Packets(black), t.Packets(watcher);

  FromClient(t, red, SendDrawRequest);
  EXPECT_EQ(ClientRead(Only(GameMessages(t.Packets(black)), MSG_DRAW_ASK), ReadMsgCount).count, 0);
  FromClient(t, black, [](IGameServices* s) { SendDrawAnswer(s, false); });
  ClientRead(Only(GameMessages(t.Packets(red)), MSG_DRAW_REFUSED), ReadMsgEmpty);
  // The refusal reaches red without any answer from black, so here the end itself turns the
  // request down.
  FromClient(t, red, SendRepentRequest);  // nothing of red's to take back now
  ClientRead(Only(GameMessages(t.Packets(red)), MSG_REPENT_REFUSED), ReadMsgEmpty);

  FromClient(t, red, SendResign);
  const MsgGameOver over = ClientRead(Only(GameMessages(t.Packets(watcher)), MSG_GAME_OVER), ReadMsgGameOver);
  EXPECT_EQ(over.resultType, 2);
  EXPECT_EQ(over.redValue, -1);
  EXPECT_EQ(over.blackValue, 1);
}

TEST(Kv2EndCross, TheEndReadsTheClientsWriters) {
  EndTable t;
  const std::size_t red = t.AddHost(0, 1001, "red"), black = t.AddHost(1, 1002, "black");
  t.StartGame(red, black);
  CBoardModel board;  // the client's board, whose cells its move message copies
  board.NewGame(SIDE_RED, 1200, 60, 30);
  t.Game(red, MSG_MOVE, ClientMove(board, "h2e2"));
  EXPECT_THAT(t.Lines(black), Contains(HasSubstr("306/309 side 1 r7c7:1/6 r7c4:0/0")));
  // Keeps the local board level with the end's, since the next ClientMove copies its cells from
  // it.
  board.MakeMove(7, 7, 7, 4);
  t.Game(black, MSG_MOVE, ClientMove(board, "h9g7"));
  EXPECT_THAT(t.Lines(red), Contains(HasSubstr("306/309 side 2 r0c7:2/3 r2c6:0/0")));
  t.Lines(black);

  struct Case {
    const char* name;
    std::function<void(IGameServices*)> sender;
    bool byRed;
    std::vector<std::string> otherGets;
  };
  // The rows share one game and their order matters: each refusal answers the request in the row
  // before it, and the resignation comes last because it ends the game. An empty list means that
  // the other player must receive nothing.
  const Case cases[] = {
      {"take-back request", SendRepentRequest, false, {"306/311 0"}},
      {"take-back refused", [](IGameServices* s) { SendRepentAnswer(s, false); }, true, {"306/313"}},
      {"draw offer", SendDrawRequest, true, {"306/316 0"}},
      {"draw refused", [](IGameServices* s) { SendDrawAnswer(s, false); }, false, {"306/318"}},
      {"game type", [](IGameServices* s) { SendGameType(s, GAME_TYPE_QUICK); }, true, {}},
      {"resignation", SendResign, true,
       {"306/306 result 2 red -1 black 1", "304 table 1", "165 table 1 game 0", "154 user 1001 state 3",
        "154 user 1002 state 3"}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so an "unreadable" line found below belongs to the sender just run.
    t.log.clear();
    FromClient(t, c.byRed ? red : black, c.sender);
    EXPECT_EQ(t.Lines(c.byRed ? black : red), c.otherGets) << c.name;
    // Empties the sender's own queue, because in a later case that player may be the one whose
    // lines are compared exactly.
    t.Lines(c.byRed ? red : black);
    for (const std::string& line : t.log) EXPECT_THAT(line, ::testing::Not(HasSubstr("unreadable"))) << c.name;
  }
  EXPECT_FALSE(t.core.FindTable(1)->Running());
}

}  // namespace

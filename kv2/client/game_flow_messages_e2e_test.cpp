// The server's messages on a hosted table: broken ones refused with one log line and the
// table unchanged, a watcher's table after every message, messages that need a game, and
// what each handler changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kv2/client/game_flow_fixture.h"

namespace {

using kv2::testing::GameFlowTest;
using Bytes = std::vector<uint8_t>;

// Feeds encoded messages to a hosted client and compares snapshots, the refusal count, flags and
// dialogs before and after. The helpers fill in a message, serialize it and copy out its bytes, so
// a test can damage a valid payload before queueing it. A queued message takes effect when the
// session ticks. StartWithOneMove gives a test a running game, while the others start from a table
// that has none yet.
Bytes Payload(const CGameMsgBuffer& b) { return Bytes(b.Data(), b.Data() + b.Size()); }

MsgTimeRule Clocks(float value) {
  MsgTimeRule t;
  for (float& c : t.clocks) c = value;
  return t;
}

// Cells are (row, column), and the side goes into the moving piece as well as into the message.
// The row of `from` is the first payload byte, which the row 10 case overwrites.
Bytes MoveNotify(int fr, int fc, int tr, int tc, int side) {
  MsgMoveNotify m;
  m.from = {static_cast<int8_t>(fr), static_cast<int8_t>(fc), static_cast<uint8_t>(side), 0};
  m.to = {static_cast<int8_t>(tr), static_cast<int8_t>(tc), 0, 0};
  m.side = side;
  for (float& c : m.clocks) c = 300;
  CGameMsgBuffer b;
  kv2::testing::WriteMsgMoveNotify(b, m);
  return Payload(b);
}

class GameMessagesTest : public GameFlowTest {
 protected:
  // A game under way: red's first move made and echoed.
  void StartWithOneMove() {
    StartFlow(SIDE_RED);
    StartServerGame();
    ClickSquare(7, 7);
    ClickSquare(7, 4);
    session.Tick();
    FinishAnimation();
    ASSERT_EQ(scene->m_Board.GetMoveCount(), 1);
  }
};

TEST_F(GameMessagesTest, BrokenMessagesAreLoggedOnceAndChangeNothing) {
  StartWithOneMove();
  struct Case {
    const char* what;
    uint32_t subType;
    Bytes payload;
  };
  // Black's reply, played for real at the end of the test, so the refusals come from the damaged
  // copies or the bad arguments and not from the move itself.
  Bytes notify = MoveNotify(0, 7, 2, 6, SIDE_BLACK);
  Bytes state;
  {
    MsgGameState s;
    s.ownSide = SIDE_RED;
    s.state.firstSide = SIDE_RED;
    s.state.moves.resize(2);
    for (auto& m : s.state.moves) m.from = m.to = BoardCell{0, 0, 0, 0};
    CGameMsgBuffer b;
    kv2::testing::WriteMsgGameState(b, s);
    state = Payload(b);
    // Bytes 8 to 11 hold the record count, high byte first: 0x03E8 is 3 * 256 + 232 = 1000, while
    // the payload carries the two records written above.
    state[8] = 0, state[9] = 0, state[10] = 0x03, state[11] = 0xE8;  // 1000 records
  }
  Bytes start;
  {
    MsgGameStart s;
    s.firstSide = 7;
    s.ownSide = SIDE_RED;
    CGameMsgBuffer b;
    kv2::testing::WriteMsgGameStart(b, s);
    start = Payload(b);
  }
  Bytes nanClock;
  {
    CGameMsgBuffer b;
    kv2::testing::WriteMsgTimeRule(b, Clocks(std::nanf("")));
    nanClock = Payload(b);
  }
  Bytes rowTen = notify;
  rowTen[0] = 10;
  // Bytes 4 to 7 give a text length of 10, high byte first, but three characters follow.
  Bytes shortText = {0, 0, 0, 0, 0, 0, 0, 10, 'a', 'b', 'c'};
  const Case cases[] = {
      {"a 309 of 51 bytes", MSG_MOVE_NOTIFY, Bytes(notify.begin(), notify.begin() + 51)},
      {"a 210 claiming 1000 records", MSG_GAME_STATE, state},
      {"a 309 with row 10", MSG_MOVE_NOTIFY, rowTen},
      {"a NaN clock", MSG_TIME_RULE, nanClock},
      {"side 7", MSG_GAME_START, start},
      {"an empty message over the buffer", MSG_GAME_READY, Bytes(30721, 0)},
      {"a text shorter than its length", MSG_SYSTEM_TEXT, shortText},
      {"a 306 of 27 bytes", MSG_GAME_OVER, Bytes(27, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot();
    // Snapshot and count are taken afresh for each case. Two ticks are run, so a refusal logged
    // again on the second one would show.
    const int refusals = Refusals();
    Queue(c.subType, c.payload);
    session.Tick(2);
    EXPECT_EQ(Refusals(), refusals + 1);
    EXPECT_TRUE(Snapshot() == before);
  }
  // A negative length never reaches the buffer.
  const auto before = Snapshot();
  session.Logic()->OnGameMessage(MSG_MOVE_NOTIFY, notify.data(), -1);
  // Null data is refused even with a positive length. Both direct calls skip the queue, and with
  // the 8 cases above they bring the total to 10, so the opening move caused no refusal.
  session.Logic()->OnGameMessage(MSG_MOVE_NOTIFY, nullptr, 52);
  EXPECT_EQ(Refusals(), static_cast<int>(std::size(cases)) + 2);
  EXPECT_TRUE(Snapshot() == before);
  // The line names the user and the message.
  const auto& line = session.services.log.back();
  EXPECT_EQ(line.where, "CClientLogic::OnGameMessage:216");
  EXPECT_EQ(platform::text::GbkToUtf8(line.text), "现有用户[ 1000 ]网络命令[ 309 ]时异常");
  // The game goes on.
  ASSERT_TRUE(server->PlayOpponentMove(0, 7, 2, 6));
  session.Tick();
  FinishAnimation();
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 2);
}

TEST_F(GameMessagesTest, AWatcherNeverPlaysAndMayAlwaysBrowse) {
  StartFlow(SIDE_RED, false, true);
  CGameMsgBuffer text, rule;
  kv2::testing::WriteMsgSystemText(text, {0, "hello"});
  kv2::testing::WriteMsgTimeRule(rule, Clocks(300));
  // Order matters: red's move would change nothing before the game is started. The lambdas refer
  // to the two buffers, which outlive the loop.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"301", [&] { Queue(MSG_GAME_READY); }},
      {"305 and 307", [&] { server->StartGame(); }},
      {"309 red", [&] { Queue(MSG_MOVE_NOTIFY, MoveNotify(7, 7, 7, 4, SIDE_RED)); }},
      {"307", [&] { Queue(MSG_TIME_RULE, rule); }},
      {"321", [&] { Queue(MSG_SYSTEM_TEXT, text); }},
      {"an unknown sub-type", [&] { Queue(400, {1, 2, 3}); }},
  };
  for (const auto& [what, send] : steps) {
    SCOPED_TRACE(what);
    send();
    session.Tick();
    EXPECT_TRUE(scene->HasFlag(SCENE_NOT_PLAYING));
    EXPECT_FALSE(scene->HasFlag(SCENE_HISTORY_PINNED));
  }
  // A game start closes every window above the table.
  Queue(MSG_DRAW_ASK, {0, 0, 0, 0});
  session.Tick();
  ASSERT_EQ(TopDialogName(), "dlgAskDraw");
  server->StartGame();
  session.Tick();
  EXPECT_EQ(GetTopDialog(), scene);
}

TEST_F(GameMessagesTest, GameMessagesWithoutAGameChangeNothing) {
  StartFlow(SIDE_RED);
  const auto before = Snapshot();
  ASSERT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED));
  CGameMsgBuffer rule, over;
  kv2::testing::WriteMsgTimeRule(rule, Clocks(300));
  kv2::testing::WriteMsgGameOver(over, MsgGameOver{1, 0, 0, 5, 0, -5, 0});
  Queue(MSG_TIME_RULE, rule);
  Queue(MSG_GAME_OVER, over);
  Queue(MSG_MOVE_NOTIFY, MoveNotify(7, 7, 7, 4, SIDE_RED));
  // At 40 ms a tick this is 2.4 s, beyond the 1.5 s a win waits before its animation, so a result
  // taken up by mistake would have time to show.
  session.Tick(60);
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_EQ(Refusals(), 0);
  EXPECT_EQ(GetTopDialog(), scene);
}

TEST_F(GameMessagesTest, TwoMovesInOneTickBothReachTheBoard) {
  StartFlow(SIDE_RED);
  StartServerGame();
  ClickSquare(7, 7);
  // The press sends the move; its echo and black's reply then wait for the same tick.
  const auto [x, y] = SquarePoint(7, 4);
  session.MoveMouse(x, y);
  session.LeftDown(x, y);
  session.Tick();
  ASSERT_EQ(server->sent.size(), 4u);
  EXPECT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED)) << "a sent move waits for the server";
  ASSERT_TRUE(server->PlayOpponentMove(0, 7, 2, 6));
  EXPECT_EQ(session.services.QueuedMessages(), 4u);
  session.LeftUp(x, y);
  session.Tick();
  FinishAnimation();
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 2);
  EXPECT_EQ(HistoryRows(), ModelRows());
  EXPECT_EQ(scene->m_Board.Cell(2, 6).type, PIECE_HORSE);
}

}  // namespace

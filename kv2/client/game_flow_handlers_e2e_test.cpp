// What each of the server's messages does to the hosted table: the game start and the time
// rule, own and opponent moves, a resumed game in check, take-backs, requests, refusals,
// game-type dialogs and system lines.
#include <gtest/gtest.h>

#include "kv2/client/game_flow_fixture.h"
#include "kv2/client/gui_list_box.h"

namespace {

using kv2::testing::GameFlowTest;
using kv2::testing::QueuedGameMessage;

// Each test seats the players with StartFlow, queues encoded server messages and runs a tick, in
// which the client takes them; the checks then read the scene's flags, board, move list, dialogs
// and text box. Queuing alone changes nothing, so a tick has to follow before the result can be
// seen. Moves also start an animation, which the tests finish before they go on to the next one.
// Messages with fields are written through a buffer, the simpler ones are given as raw bytes.
MoveRecord Record(int fr, int fc, int tr, int tc) {
  MoveRecord m{};
  m.from = {static_cast<int8_t>(fr), static_cast<int8_t>(fc), 0, 0};
  m.to = {static_cast<int8_t>(tr), static_cast<int8_t>(tc), 0, 0};
  m.elapsedSeconds = 2;
  return m;
}

class GameHandlersTest : public GameFlowTest {
 protected:
  void ResumeInCheck(bool watcher);
  // Puts a move of either side in the queue as the server would announce it, bypassing the
  // scripted server's own board. The caller still has to tick.
  void QueueNotify(int fr, int fc, int tr, int tc, int side) {
    MsgMoveNotify m;
    m.from = {static_cast<int8_t>(fr), static_cast<int8_t>(fc), 0, 0};
    m.to = {static_cast<int8_t>(tr), static_cast<int8_t>(tc), 0, 0};
    m.side = side;
    for (float& c : m.clocks) c = 100;
    CGameMsgBuffer b;
    kv2::testing::WriteMsgMoveNotify(b, m);
    Queue(MSG_MOVE_NOTIFY, b);
  }
};

TEST_F(GameHandlersTest, AGameStartLocksTheBoardUntilTheTimeRule) {
  StartFlow(SIDE_RED);
  Queue(MSG_GAME_READY);
  session.Tick();
  EXPECT_TRUE(scene->HasFlag(SCENE_OPTION_NOT_SET));
  uint32_t flagsAfterStart = 0;
  session.services.onProcessGameMessage = [&](const QueuedGameMessage& m) {
    // The game start and the time rule are both taken in one tick, so the state between them can
    // be seen only from this hook. It samples the flags before the time rule takes effect: the
    // board is still locked here and unlocked after the tick.
    if (m.subType == MSG_TIME_RULE) flagsAfterStart = scene->m_Flags;
  };
  StartServerGame();
  EXPECT_TRUE(flagsAfterStart & SCENE_INPUT_LOCKED);
  EXPECT_TRUE(flagsAfterStart & SCENE_UNDO_PENDING);
  EXPECT_FALSE(flagsAfterStart & SCENE_OPTION_NOT_SET);
  EXPECT_FALSE(scene->HasFlag(SCENE_INPUT_LOCKED));
  EXPECT_TRUE(scene->HasFlag(SCENE_HISTORY_PINNED));
  EXPECT_EQ(scene->m_StartOpponentName, "bob");
  // StartFlow gives the own seat a male voice and leaves the opponent's alone, so the two values
  // also show that the seats were not swapped.
  EXPECT_EQ(scene->m_VoiceSelf, 1);
  EXPECT_EQ(scene->m_VoiceOpponent, 0);
  EXPECT_EQ(scene->m_GameTime, 1200.0f);
  EXPECT_EQ(scene->m_OwnSide, SIDE_RED);
  EXPECT_EQ(scene->m_Board.m_SideToMove, SIDE_RED);
}

TEST_F(GameHandlersTest, AnOwnEchoUnpinsTheListAnOpponentMovePinsIt) {
  StartFlow(SIDE_BLACK);
  StartServerGame();
  ASSERT_TRUE(scene->HasFlag(SCENE_HISTORY_PINNED));
  QueueNotify(7, 7, 7, 4, SIDE_RED);  // the other side's move
  session.Tick();
  EXPECT_TRUE(scene->HasFlag(SCENE_HISTORY_PINNED));
  EXPECT_TRUE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  // The opponent's move is still animating here; it has to be completed before the own move is
  // announced.
  FinishAnimation();
  QueueNotify(0, 7, 2, 6, SIDE_BLACK);  // the own move comes back
  session.Tick();
  EXPECT_FALSE(scene->HasFlag(SCENE_HISTORY_PINNED));
  FinishAnimation();
  EXPECT_EQ(HistoryRows(), ModelRows());
  ASSERT_EQ(HistoryRows().size(), 2u);
  // Rows count from 0, so the selection is on the second and newest move.
  EXPECT_EQ(scene->m_HistoryList->GetSelectedItem(), 1);
}

// A resumed game whose side to move is in check, seen by a player or a watcher.
void GameHandlersTest::ResumeInCheck(bool watcher) {
  StartFlow(SIDE_RED, false, watcher);
  MsgGameState msg;
  msg.ownSide = SIDE_RED;
  // Red moves first, so five moves leave black to move. The cannon on row 3 attacks the general on
  // row 0 over exactly one piece, the advisor on row 1, and red's last quiet move hands the turn
  // to black with that check standing.
  msg.state.firstSide = SIDE_RED;
  // The cannon takes the centre soldier; black's advisor steps in front of its general.
  msg.state.moves = {Record(7, 7, 7, 4), Record(0, 1, 2, 2), Record(7, 4, 3, 4),
                     Record(0, 3, 1, 4), Record(9, 0, 8, 0)};
  for (float& clock : msg.state.clocks) clock = 600;
  CGameMsgBuffer b;
  kv2::testing::WriteMsgGameState(b, msg);
  Queue(MSG_GAME_STATE, b);
  session.Tick();
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 5);
  EXPECT_EQ(scene->m_Board.m_SideToMove, SIDE_BLACK);
  EXPECT_TRUE(scene->HasFlag(SCENE_IN_CHECK));
  EXPECT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED));
  // The pin is the one result that differs between the two callers: a player's list is pinned, a
  // watcher's is not.
  EXPECT_EQ(scene->HasFlag(SCENE_HISTORY_PINNED), !watcher);
  EXPECT_EQ(scene->m_ReadyMarksShown, 1);
  // This holds for the watcher too, because StartFlow still fills chair 0 with the same seat data
  // and changes only the user ids.
  EXPECT_EQ(scene->m_VoiceSelf, 1);  // the seat of the own chair
}

TEST_F(GameHandlersTest, AResumedGameShowsTheCheckOfTheSideToMove) { ResumeInCheck(false); }
TEST_F(GameHandlersTest, AWatcherResumesTheGameUnpinned) { ResumeInCheck(true); }

TEST_F(GameHandlersTest, TakeBacksRequestsAndRefusalsOpenTheirDialogs) {
  StartFlow(SIDE_RED);
  StartServerGame();
  ClickSquare(7, 7);
  ClickSquare(7, 4);
  FinishAnimation();
  ASSERT_EQ(scene->m_Board.GetMoveCount(), 1);
  Queue(MSG_UNDO, {0, 0, 0, 0});
  session.Tick();
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 0);
  EXPECT_TRUE(HistoryRows().empty());
  // The take-back empties the board and the list but leaves the input locked.
  EXPECT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED));

  struct Case {
    uint32_t subType;
    std::vector<uint8_t> payload;
    const char* dialog;
  };
  const Case cases[] = {
      {MSG_DRAW_ASK, {0, 0, 0, 0}, "dlgAskDraw"},
      {MSG_DRAW_REFUSED, {}, "dlgDisagreeDraw"},
      {MSG_REPENT_ASK, {0, 0, 0, 1}, "dlgAskRepent"},
      {MSG_REPENT_REFUSED, {}, "dlgDisagreeRepent"},
      {MSG_ASK_GAME_TYPE, {}, "dlgAskGameType"},
      {MSG_GAME_TYPE_NOTICE, {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "dlgNtfGameType_Quick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    Queue(c.subType, c.payload);
    session.Tick();
    EXPECT_EQ(TopDialogName(), c.dialog);
  }
  // An offer is made pending first, so the check below shows that the refusal clears it and does
  // not merely open a dialog.
  scene->m_Board.SetDrawAgree(SIDE_RED);
  Queue(MSG_DRAW_REFUSED);
  session.Tick();
  EXPECT_FALSE(scene->m_Board.IsDrawOfferPending());
  // A message the client rejects leaves a log line, so zero here means that every payload above
  // was accepted as well formed.
  EXPECT_EQ(Refusals(), 0);
}

TEST_F(GameHandlersTest, SystemLinesOfKindZeroOnly) {
  StartFlow(SIDE_RED);
  struct Case {
    int32_t kind;
    std::string text;
    int linesAdded;
  };
  // The last text exceeds the 4096-byte limit: it still adds a line, but one that holds the prefix
  // alone.
  const Case cases[] = {{0, "hello", 1}, {1, "not shown", 0}, {0, std::string(5000, 'x'), 1}};
  scene->AddSystemText("first", true);  // the box starts with an empty line 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int before = scene->m_TextBox->LineCount();
    CGameMsgBuffer b;
    kv2::testing::WriteMsgSystemText(b, {c.kind, c.text});
    Queue(MSG_SYSTEM_TEXT, b);
    session.Tick();
    EXPECT_EQ(scene->m_TextBox->LineCount(), before + c.linesAdded);
    if (c.linesAdded > 0) {
      const std::string shown = c.text.size() < 4096 ? c.text : "";  // a long text reads empty
      EXPECT_EQ(LastLine(), platform::text::Utf8ToGbk("[系统]") + shown);
      EXPECT_EQ(LastLineColour(), 0xFFFF0000u);
    }
  }
  // Neither the unshown kind nor the overlong text counts as a refused message.
  EXPECT_EQ(Refusals(), 0);
}

}  // namespace

// Game events through the plug-in at a simulated table: each event reads exactly the bytes of
// its row; what the player sees (the attention call, the questions, the buttons, the rule
// labels, the commands sent, leaving the table) follows the event; bad input is refused with
// a log line and the game goes on.
#include "platform/diag/diag_capture.h"
#include "platform/testing/capture.h"
#include "platform/testing/message_box_script.h"
#include "platform/ui/dialog_manager.h"
#include "hosts/tolvic/simulator/table_test_fixture.h"

namespace tolvic::sim::testing {
namespace {

using Payload = std::vector<uint8_t>;

// Used where the length or a single byte matters and the rest does not: Filled(1) is one zero
// byte, and Filled(1, 3) is one byte holding 3.
Payload Filled(size_t size, uint8_t value = 0) { return Payload(size, value); }

// The whole record is written first and then resized, so a size below 24 cuts its end and a larger
// one appends zeros. The fields keep their places, and the wrong sizes differ from the right one
// in length alone.
Payload Proposal(uint32_t gameTime, size_t size = 24) {
  Payload p = WriteRuleProposal({{16, gameTime, 40000, 30000}, 1, 0});
  p.resize(size, 0);
  return p;
}

// The step time is the parameter because label 1088 shows it, which lets a test tell which payload
// was adopted last.
Payload Limits(uint32_t stepTime, size_t size = 16) {
  Payload p;
  AppendTimeLimits(p, {16, 600000, stepTime, 60000});
  p.resize(size, 0);
  return p;
}

// Three numbers come before the 16 bytes of time limits, which makes 12 + 16 = 28. Cut to 16
// bytes, the record ends inside the limits; at 40 it has a tail of zeros that the event accepts.
Payload Settings(uint32_t stepTime, size_t size = 28) {
  Payload p = WriteTableSettings({100, 50, 10, {16, 600000, stepTime, 60000}});
  p.resize(size, 0);
  return p;
}

Payload U32(uint32_t value, size_t size = 4) {
  Payload p;
  AppendU32(p, value);
  p.resize(size, 0);
  return p;
}

// A move in its mover's orientation with the milliseconds the mover used.
Payload Move(RemoteMove m, uint32_t ms = 1500, size_t size = 9) {
  // Five bytes of move (seat, then column and row of both squares) and four of time make the 9. A
  // size of 8 cuts the last byte of the time and leaves the squares whole.
  Payload p;
  AppendRemoteMove(p, m);
  AppendU32(p, ms);
  p.resize(size, 0);
  return p;
}

// Red (seat 0) plays 炮二平五; black (seat 1) answers 马8进7, in its own orientation.
constexpr RemoteMove kRedCannon{0, 7, 7, 4, 7};
// Columns count from the mover's left and rows towards the mover, whose back rank is row 9. A file
// number f counts from the mover's right, so its column is 9 - f: file 8 gives column 1 and file 7
// gives column 2.
constexpr RemoteMove kBlackHorse{1, 1, 9, 2, 7};
constexpr RemoteMove kRedHorse{0, 7, 9, 6, 7};
constexpr RemoteMove kBlackOtherHorse{1, 7, 9, 6, 7};
// Black's cannon runs down its own column to the far back rank. The other side sees column x, row
// y as 8 - x, 9 - y, so the target (1, 0) is red's (7, 9), the home square of the horse in
// kRedHorse.
constexpr RemoteMove kBlackCannonDown{1, 1, 7, 1, 0};

// A test starts with the player on seat 0 (red) and no game running; StartGame puts the given
// moves on the board. Effects are then read from three places: the host calls counted by name, the
// commands recorded in server_, and the view's controls.
class GameEventsTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    OpenTable();
    SeatPlayers(0);
  }
  std::string Text(int id) {
    char text[128] = {};
    GetDlgItemTextA(table_->ViewHandle(), id, text, sizeof text);
    return text;
  }
  bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
  // Event returns S_OK for a refused payload too, so the warning in the log is what tells refusal
  // from acceptance. The capture has to exist before the event is sent.
  size_t Refusals(platform::diag::ScopedCapture& capture, int type) {
    return capture.Count("tolvic", platform::diag::Level::Warn,
                         "game event " + std::to_string(type) + " refused");
  }
};

// The rows share one game, so their order counts: the 8-byte move must come before the 9-byte one,
// which hands the turn to red. Sizes on both sides of a limit show whether an event wants an exact
// length (24, not 23 or 25) or a minimum (28 and also 40).
TEST_F(GameEventsTest, EachEventReadsExactlyTheBytesOfItsRow) {
  StartGame({kRedCannon});
  DialogAnswers answers;
  answers.Rule(true).Rule(true);
  struct Case {
    int type;
    Payload payload;
    bool accepted;
  } cases[] = {
      {kEventRuleProposal, Proposal(600000, 23), false},
      {kEventRuleProposal, Proposal(600000, 24), true},
      {kEventRuleProposal, Proposal(600000, 25), false},
      {kEventRulesSet, Proposal(600000, 23), false},
      {kEventRulesSet, Proposal(600000, 30), true},
      {kEventTimeLimits, Limits(40000, 15), false},
      {kEventTimeLimits, Limits(40000, 16), true},
      {kEventTimeLimits, Limits(40000, 17), false},
      {kEventExitRule, U32(0, 3), false},
      {kEventExitRule, U32(0, 4), true},
      {kEventExitRule, U32(0, 5), false},
      {kEventRemoteMove, Move(kBlackHorse, 10, 8), false},
      {kEventRemoteMove, Move(kBlackHorse, 10, 9), true},
      {kEventTableSettings, Settings(40000, 16), false},
      {kEventTableSettings, Settings(40000, 28), true},
      {kEventTableSettings, Settings(40000, 40), true},
      {kEventLimitReached, U32(7, 3), false},
      {kEventLimitReached, U32(7, 4), true},
      {kEventDrawAnswer, Filled(1), false},
      {kEventDataError, Filled(1), false},
      {kEventDataError, Filled(2), true},
      {kEventUndoAnswer, Filled(1), false},
      {kEventDrawOffered, Filled(0), false},
      {kEventMate, Filled(0), false},
      {kEventMoveLimitDraw, Filled(0), false},
      {kEventMoveLimitDraw, Filled(1, 3), true},
      {kEventRulesLocked, Filled(0), true},
  };
  for (const Case& c : cases) {
    platform::diag::ScopedCapture capture;
    // The counts grow over the whole game, so a row compares with the values taken just before its
    // own event.
    const size_t attention = Count("IGameHost::Attention");
    const size_t commands = server_.SiteCmds().size();
    EXPECT_EQ(Event(c.type, c.payload), S_OK) << c.type;
    EXPECT_EQ(Refusals(capture, c.type), c.accepted ? 0u : 1u)
        << "event " << c.type << " with " << c.payload.size() << " bytes";
    if (!c.accepted) {
      EXPECT_EQ(Count("IGameHost::Attention"), attention) << c.type;
      EXPECT_EQ(server_.SiteCmds().size(), commands) << c.type;
    }
  }
  // The test for empty comes first because back() on an empty vector is undefined.
  EXPECT_TRUE(server_.SiteCommands().empty() || server_.SiteCommands().back() != kSiteIllegalMove);
}

TEST_F(GameEventsTest, ARuleProposalOfAnyOtherSizeThan24DoesNothingAtAll) {
  StartGame();
  DialogAnswers answers;
  answers.Rule(true);
  // One byte short, one byte long and empty. No answer may be used up here, since the single
  // scripted one belongs to the full-size proposal below.
  for (size_t size : {23u, 25u, 0u}) {
    Event(kEventRuleProposal, Proposal(1200000, size));
    EXPECT_EQ(Count("IGameHost::Attention"), 0u) << size;
    EXPECT_TRUE(answers.shown.empty()) << size;
  }
  Event(kEventRuleProposal, Proposal(1200000));
  EXPECT_EQ(Count("IGameHost::Attention"), 1u);
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0], Gbk("规则设定"));
  EXPECT_EQ(server_.SiteCommands(), (std::vector<int>{kSiteRulesAccepted}));
  // 1200000 ms are 1200 s, so 20 minutes; the 40000 and 30000 that Proposal fills in give the step
  // and byoyomi labels.
  EXPECT_EQ(Text(1087), Gbk("局时: 20分00秒"));
  EXPECT_EQ(Text(1088), Gbk("步时: 0分40秒"));
  EXPECT_EQ(Text(1089), Gbk("读秒: 30秒"));
}

TEST_F(GameEventsTest, ARefusedProposalSendsTwelveThenPostsTheCloseToTheMainWindow) {
  StartGame();
  DialogAnswers answers;
  answers.Rule(false);
  Event(kEventRuleProposal, Proposal(1200000));
  EXPECT_EQ(server_.SiteCommands(), (std::vector<int>{kSiteRulesRefused}));
  EXPECT_TRUE(table_->Leavings().empty());  // posted, not sent
  // The close waits in the message queue until it is pumped, which is why the list of leavings is
  // still empty above.
  table_->Pump();
  ASSERT_EQ(table_->Leavings().size(), 1u);
  EXPECT_TRUE(table_->Leavings()[0].posted);
  EXPECT_EQ(Text(1087), Gbk("局时: 15分00秒"));  // the game's rule stays
}

TEST_F(GameEventsTest, AWatcherAdoptsAProposalWithoutBeingAsked) {
  table_->SetSelfWatching(0);
  table_->NotifyReset();
  platform::testing::MessageBoxScript boxes;
  Event(kEventRuleProposal, Proposal(3600000));
  EXPECT_EQ(Count("IGameHost::Attention"), 1u);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(server_.SiteCommands().empty());
  // Minutes are not carried into hours: 3600000 ms reads as 60 minutes.
  EXPECT_EQ(Text(1087), Gbk("局时: 60分00秒"));
}

// The rows run on one table and build on each other: after a refused payload the label must still
// show the last accepted rule. "Static" is its text before any rule has arrived. 125000 ms are 125
// s, shown as 2 minutes 05.
TEST_F(GameEventsTest, TimeRulesFromTheirOwnEventAndFromTheTableSettings) {
  struct Case {
    int type;
    Payload payload;
    std::string stepLabel;
  } cases[] = {
      {kEventTimeLimits, Limits(45000, 15), "Static"},
      {kEventTimeLimits, Limits(45000), Gbk("步时: 0分45秒")},
      {kEventTimeLimits, Limits(90000, 17), Gbk("步时: 0分45秒")},
      {kEventTableSettings, Settings(125000, 16), Gbk("步时: 0分45秒")},
      {kEventTableSettings, Settings(125000), Gbk("步时: 2分05秒")},
      {kEventTableSettings, Settings(30000, 40), Gbk("步时: 0分30秒")},
  };
  for (const Case& c : cases) {
    Event(c.type, c.payload);
    EXPECT_EQ(Text(1088), c.stepLabel) << c.type << " with " << c.payload.size();
  }
}

TEST_F(GameEventsTest, AnArrivingMoveIsMirroredAndCallsForAttention) {
  StartGame({kRedCannon});
  Event(kEventRemoteMove, Move(kBlackHorse, 1500, 8));
  EXPECT_EQ(Count("IGameHost::Attention"), 0u);
  // Unmirrored, (1,9)-(2,7) would be red's own horse on black's turn: refused with 22.
  Event(kEventRemoteMove, Move(kBlackHorse));
  EXPECT_EQ(Count("IGameHost::Attention"), 1u);
  EXPECT_TRUE(server_.SiteCommands().empty());
  EXPECT_EQ(platform::testing::Capture::Events("FlashWindow").size(), 1u);
  // Black's other horse now: it is red's turn, so the server is told the move is illegal.
  Event(kEventRemoteMove, Move(kBlackOtherHorse));
  // Read without mirroring, this move has the squares of kRedHorse, which red could play now. The
  // refusal therefore shows that the arriving move is taken as black's.
  EXPECT_EQ(server_.SiteCommands(), (std::vector<int>{kSiteIllegalMove}));
}

// Columns run from 0 to 8 and rows from 0 to 9, so 9 and 10 are the first values outside; 200 and
// 255 try the target square. Unlike a move out of turn, such a move is logged and not reported to
// the server, and it stays black's turn, as the good move at the end proves.
TEST_F(GameEventsTest, AMoveOffTheBoardIsIgnoredAndTheGameGoesOn) {
  StartGame({kRedCannon});
  for (RemoteMove bad : {RemoteMove{1, 9, 9, 2, 7}, RemoteMove{1, 1, 10, 2, 7},
                         RemoteMove{1, 1, 9, 200, 7}, RemoteMove{1, 1, 9, 2, 255}}) {
    platform::diag::ScopedCapture capture;
    Event(kEventRemoteMove, Move(bad));
    EXPECT_EQ(capture.Count("tolvic", platform::diag::Level::Warn, "off the board"), 1u);
  }
  EXPECT_EQ(Count("IGameHost::Attention"), 0u);
  EXPECT_TRUE(server_.SiteCommands().empty());
  Event(kEventRemoteMove, Move(kBlackHorse));
  EXPECT_EQ(Count("IGameHost::Attention"), 1u);
  EXPECT_TRUE(server_.SiteCommands().empty());
}

// With no moves it is red's turn, so the player on seat 0 answers; after one ply it is black's and
// nothing is sent. The watcher views seat 0 with red to move and still stays silent.
TEST_F(GameEventsTest, TheTimeCheckAnswersOnlyOnTheOwnTurnWhilePlaying) {
  struct Case {
    std::vector<RemoteMove> moves;
    bool watcher;
    bool answers;
  } cases[] = {{{}, false, true}, {{kRedCannon}, false, false}, {{}, true, false}};
  for (const Case& c : cases) {
    SeatPlayers(0);
    if (c.watcher) {
      table_->SetSelfWatching(0);
      table_->NotifyReset();
    }
    StartGame(c.moves);
    // Whatever was sent while the game was set up is dropped, so the comparison sees the answer to
    // the check alone.
    server_.Clear();
    Event(kEventTimeoutCheck, Filled(3));
    EXPECT_EQ(server_.SiteCommands(),
              c.answers ? std::vector<int>{kSiteTimeUp} : std::vector<int>{})
        << c.moves.size() << (c.watcher ? " watching" : "");
  }
}

// The answers are used in order, yes and then no. The offer before the game must not take one, or
// the two data bytes checked below would no longer be 1 and 0.
TEST_F(GameEventsTest, ADrawOfferIsAskedOnlyWhilePlaying) {
  DialogAnswers answers;
  answers.Request(true).Request(false);
  Event(kEventDrawOffered, Filled(1, 1));  // seated, not playing: nothing
  EXPECT_TRUE(answers.shown.empty());
  StartGame({kRedCannon});
  Event(kEventDrawOffered, Filled(1, 1));
  Event(kEventDrawOffered, Filled(1, 1));
  ASSERT_EQ(answers.shown.size(), 2u);
  EXPECT_EQ(answers.shown[0], Gbk("对方求和，同意吗？"));
  ASSERT_EQ(server_.SiteCmds().size(), 2u);
  EXPECT_EQ(server_.SiteCmds()[0].data, Payload{1});
  EXPECT_EQ(server_.SiteCmds()[1].data, Payload{0});
  EXPECT_EQ(Count("IGameHost::Attention"), 2u);
}

// A limit event sets one request's count to 3 and turns the other request's button back on,
// provided that one's own count is still below 3. The order of the events decides which button can
// return.
TEST_F(GameEventsTest, LimitBoxesSetTheCountsAndTheButtons) {
  StartGame();
  platform::testing::MessageBoxScript boxes;
  boxes.Answer(IDOK).Answer(IDOK).Answer(IDOK);
  // Draw and undo were asked for: both buttons are off until the answer.
  EnableWindow(Control(1017), FALSE);
  EnableWindow(Control(1065), FALSE);
  Event(kEventLimitReached, U32(2));  // undo count 3; Draw back (draw count 0)
  EXPECT_TRUE(Enabled(1017));
  EXPECT_FALSE(Enabled(1065));
  Event(kEventLimitReached, U32(1));  // draw count 3; Undo stays off at undo count 3
  EXPECT_FALSE(Enabled(1065));
  EnableWindow(Control(1017), FALSE);
  Event(kEventLimitReached, U32(2));  // Draw stays off at draw count 3
  EXPECT_FALSE(Enabled(1017));
  Event(kEventLimitReached, U32(9));  // no box for another value
  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].text, Gbk("对不起，你的请求悔棋次数已经达到上限，不允许再请求了。"));
  EXPECT_EQ(boxes.Shown()[1].text, Gbk("对不起，你的求和次数已经达到上限，不允许再求和了。"));
  EXPECT_EQ(boxes.Shown()[1].caption, Gbk("错误"));
  EXPECT_EQ(boxes.Shown()[1].type & MB_ICONSTOP, MB_ICONSTOP);
}

TEST_F(GameEventsTest, TheRulesButtonFollowsTheRuleEvents) {
  struct Step {
    int type;
    int ownState;
    bool enabledBefore;
    bool enabledAfter;
  } steps[] = {
      {kEventRulesRefused, kStateReady, false, false},  // ready: left alone
      {kEventRulesRefused, kStateSeated, false, true},
      {kEventRulesLocked, kStateSeated, true, false},
      {kEventRulesOpen, kStatePlaying, false, false},
      {kEventRulesOpen, kStateSeated, false, true},
  };
  for (const Step& s : steps) {
    // The state is written straight into the player's record and the button is forced to its
    // starting position, so a row does not depend on the one before it.
    table_->Self()->Info().state = s.ownState;
    EnableWindow(Control(1071), s.enabledBefore ? TRUE : FALSE);
    Event(s.type);
    EXPECT_EQ(Enabled(1071), s.enabledAfter) << s.type << " in state " << s.ownState;
  }
}

// The first byte 0 is a refusal, so the board stays as it is and the same game serves both events.
// Either answer frees both buttons, not just the one for its own request.
TEST_F(GameEventsTest, AnswersToOurRequestsUnlockDrawAndUndo) {
  StartGame({kRedCannon, kBlackHorse});
  for (int type : {kEventDrawAnswer, kEventUndoAnswer}) {
    EnableWindow(Control(1017), FALSE);
    EnableWindow(Control(1065), FALSE);
    Event(type, Payload{0, 1});
    EXPECT_TRUE(Enabled(1017)) << type;
    EXPECT_TRUE(Enabled(1065)) << type;
  }
}

// Both cases must end after red's first ply: 3 - 2 = 1 and 2 - 1 = 1.
TEST_F(GameEventsTest, AnAgreedUndoRequestTakesBackToTheRequestersPosition) {
  // Black asks on its turn (red just moved): two plies go back and it is black's turn again,
  // so black's horse move is black's to make once more. Asked on red's turn: one ply.
  struct Case {
    std::vector<RemoteMove> moves;
  } cases[] = {{{kRedCannon, kBlackHorse, kRedHorse}}, {{kRedCannon, kBlackHorse}}};
  for (const Case& c : cases) {
    StartGame(c.moves);
    server_.Clear();
    DialogAnswers answers;
    answers.Request(true);
    Event(kEventUndoRequested, Payload{1});
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0], Gbk("对方请求悔棋一步,您同意吗?"));
    // The board is probed through a move: black's horse can make it only from its home square and
    // on black's turn. A wrong number of plies taken back would add an illegal-move command, and
    // the count of one below would fail.
    Event(kEventRemoteMove, Move(kBlackHorse));
    ASSERT_EQ(server_.SiteCmds().size(), 1u) << c.moves.size();
    EXPECT_EQ(server_.SiteCmds()[0].command, kSiteUndoAnswer);
    EXPECT_EQ(server_.SiteCmds()[0].data, Payload{1});
  }
}

TEST_F(GameEventsTest, ARefusedUndoRequestKeepsTheBoard) {
  StartGame({kRedCannon, kBlackHorse, kRedHorse});
  DialogAnswers answers;
  answers.Request(false);
  Event(kEventUndoRequested, Payload{1});
  // With red's horse gone from its square the cannon's file is open: a legal move now, and
  // illegal (no screen for a capture) had any ply been taken back.
  Event(kEventRemoteMove, Move(kBlackCannonDown));
  // The undo answer stands alone, so the cannon's move was accepted and all three plies are still
  // on the board.
  EXPECT_EQ(server_.SiteCommands(), (std::vector<int>{kSiteUndoAnswer}));
  EXPECT_EQ(server_.SiteCmds()[0].data, Payload{0});
}

}  // namespace
}  // namespace tolvic::sim::testing

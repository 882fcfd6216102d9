// The core through the in-process queue and the plain end: seats, moves, late joiners,
// leaving, time-outs, claims, rule warnings and the robot.
#include "hosts/table/core/table_core.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hosts/table/testing/queue_table.h"

namespace table {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::M;
using testing::QueueTable;
using Lines = std::vector<std::string>;

// Red (client 0) and black (client 1) seated and playing; their lines so far read.
struct Game : QueueTable {
  explicit Game(TableOptions options = {}) : QueueTable(options) {
    red = AddClient(Role::Red);
    black = AddClient(Role::Black);
    StartGame(red, black);
    // Inside this struct Lines is the inherited function, which hides the alias above, so these
    // are two calls. Their results are dropped: reading empties a client's queue, and a test then
    // sees just the lines it caused.
    Lines(red), Lines(black);
  }
  // Plays the moves alternately, starting with the side to move. The side flips after a move
  // whether or not it was taken, so the list must hold moves the core accepts. Both clients'
  // queues are emptied at the end.
  void Play(std::initializer_list<const char*> moves) {
    std::size_t side = core.FindTable(1)->game->ToMove() == Side::Red ? red : black;
    for (const char* m : moves) {
      Move(side, m);
      side = side == red ? black : red;
    }
    Lines(red), Lines(black);
  }
  std::size_t red = 0, black = 0;
};

TEST(TableCore, SeatsReadyAndStart) {
  QueueTable t;
  // The number after "seat" in the lines is the participant's id, which starts at 1, and not the
  // client index, which starts at 0: client 0 is participant 1.
  const std::size_t red = t.AddClient(Role::None);
  const std::size_t black = t.AddClient(Role::None);
  EXPECT_THAT(t.Lines(black), ElementsAre("seat 1 red seated", "seat 2 black seated"));
  t.StartGame(red, black);
  EXPECT_THAT(t.Lines(red), ElementsAre("seat 1 red seated", "seat 2 black seated", "seat 1 red ready",
                                        "seat 2 black ready", "seat 1 red playing", "seat 2 black playing",
                                        "start 1 red", "turn red"));
  // Black's queue was read above, so its list begins at the ready lines, while red's still held
  // the two seat lines. The start line differs by reader: it names the side that reader plays.
  EXPECT_THAT(t.Lines(black), ElementsAre("seat 1 red ready", "seat 2 black ready", "seat 1 red playing",
                                          "seat 2 black playing", "start 1 black", "turn red"));
}

TEST(TableCore, MovesAreRelayedWithTheClocks) {
  Game g;
  const std::size_t watcher = g.AddClient(Role::Watcher);
  // Empties the three queues, since the watcher's arrival has put seat lines in them.
  g.Lines(watcher), g.Lines(g.red), g.Lines(g.black);
  g.Move(g.red, "h2e2");
  // The two numbers are red's and black's remaining milliseconds. The test clock charges 2000 for
  // a move, so red drops from 1200000 to 1198000 and black's stays until its own move.
  const Lines expected = {"move 1 red h2e2 1198000 1200000", "turn black"};
  EXPECT_EQ(g.Lines(g.red), expected);
  EXPECT_EQ(g.Lines(g.black), expected);
  EXPECT_EQ(g.Lines(watcher), expected);
  g.Move(g.black, "h9g7");
  EXPECT_THAT(g.Lines(g.red), ElementsAre("move 2 black h9g7 1198000 1198000", "turn red"));
}

TEST(TableCore, MovesOutOfTurnAreRefusedAndNeverRelayed) {
  struct Case {
    const char* name;
    Role who;
    const char* move;
    const char* refusal;
  };
  const Case cases[] = {
      {"black before red", Role::Black, "h9g7", "refused not your turn: move h9g7 out of turn"},
      {"a watcher", Role::Watcher, "h2e2", "refused not a player: move h2e2 from a watcher"},
  };
  for (const Case& c : cases) {
    Game g;
    const std::size_t watcher = g.AddClient(Role::Watcher);
    g.Lines(watcher), g.Lines(g.red), g.Lines(g.black);
    const std::size_t mover = c.who == Role::Black ? g.black : watcher;
    const std::size_t before = g.log.size();
    g.Move(mover, c.move);
    EXPECT_THAT(g.Lines(mover), ElementsAre(c.refusal)) << c.name;
    EXPECT_THAT(g.Lines(g.red), ElementsAre()) << c.name;
    ASSERT_EQ(g.log.size(), before + 1) << c.name;
    EXPECT_THAT(g.log.back(), HasSubstr("refused")) << c.name;
    EXPECT_TRUE(g.core.FindTable(1)->game->moves.empty()) << c.name;
  }
}

TEST(TableCore, MoveOffTheBoardIsRefused) {
  Game g;
  // Columns run from 0 to 8, so 9 in the first place is off the board. It is red's turn, which
  // lets the move get past the turn check and reach the board check.
  g.Send(g.red, plain::MoveFrame(Move{9, 0, 0, 0}));
  EXPECT_THAT(g.Lines(g.red), ElementsAre("refused bad argument: move off the board"));
  EXPECT_THAT(g.Lines(g.black), ElementsAre());
}

TEST(TableCore, LateJoinerGetsTheMoveList) {
  Game g;
  g.Play({"h2e2", "h9g7", "h0g2"});
  // With Role::None the client would take a free seat, but a running game makes it a watcher. Its
  // state line gives no side of its own, then 3 plies and the moves in order.
  const std::size_t watcher = g.AddClient(Role::None);
  EXPECT_THAT(g.Lines(watcher), ElementsAre("seat 1 red playing", "seat 2 black playing", "seat 3 watcher watching",
                                            "state none 3 h2e2 h9g7 h0g2"));
  EXPECT_THAT(g.Lines(g.red), ElementsAre("seat 3 watcher watching"));
}

TEST(TableCore, LeavingEndsTheGame) {
  for (const bool connectionDies : {false, true}) {
    Game g;
    g.Play({"h2e2", "h9g7"});
    if (connectionDies) {
      g.Disconnect(g.black);
    } else {
      g.Send(g.black, plain::OpFrame(plain::kLeave));
    }
    // The result comes before the seat changes, so red learns why the game ended before black's
    // seat is shown as empty.
    EXPECT_THAT(g.Lines(g.red), ElementsAre("result left winner red by black plies 2", "seat 1 red seated",
                                            "seat 2 black seated", "seat 2 none away"));
    EXPECT_FALSE(g.core.FindTable(1)->Running());
  }
}

TEST(TableCore, TimeOut) {
  // The side to move runs out: on the server's tick, or when its late move arrives.
  for (const bool lateMove : {false, true}) {
    Game g;
    g.Play({"h2e2"});
    // One millisecond past the step allowance of 60000. When the late move is what reveals this,
    // it is not added, so the result below still says 1 ply.
    g.clock.Advance(60001);
    if (lateMove) g.Move(g.black, "h9g7");
    else g.core.Tick();
    EXPECT_THAT(g.Lines(g.red), ElementsAre("result time winner red by black plies 1", "seat 1 red seated",
                                            "seat 2 black seated"));
  }
  Game g;
  g.Play({"h2e2"});
  g.clock.Advance(60000);  // exactly the step: still in time
  g.core.Tick();
  g.Move(g.black, "h9g7");
  // Black used 60000 ms but is charged 2000: the step allowance is tested against the measured
  // time, while the total loses the cost the clock source sets.
  EXPECT_THAT(g.Lines(g.red), ElementsAre("move 2 black h9g7 1198000 1198000", "turn red"));
}

TEST(TableCore, ResignationAndAfterTheGame) {
  Game g;
  g.Play({"h2e2"});
  g.Send(g.black, plain::OpFrame(plain::kResign));
  EXPECT_THAT(g.Lines(g.red), ElementsAre("result resignation winner red by black plies 1", "seat 1 red seated",
                                          "seat 2 black seated"));
  g.Lines(g.black);
  g.Move(g.black, "h9g7");
  EXPECT_THAT(g.Lines(g.black), ElementsAre("refused no game: move h9g7"));
  // A second game starts when both are ready again.
  g.StartGame(g.red, g.black);
  EXPECT_THAT(g.Lines(g.black), ::testing::Contains("start 2 black"));
}

TEST(TableCore, RuleClaims) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, ClaimKind>> claims;  // (by red?, kind); black is to move
    const char* result;                              // nullptr: the game goes on
  };
  // Red has played one ply and black is to move, with no judge installed. The "by" side of an
  // agreed draw is whoever claimed last: for repetition red's claim sets bit 1, black's adds bit
  // 2, and the total 3 ends the game by black. In the mate case with two claims, black's is a
  // concession and would be enough alone.
  const Case cases[] = {
      {"the side to move concedes mate", {{false, ClaimKind::Mated}}, "result mate winner red by black plies 1"},
      {"the winner alone claims mate", {{true, ClaimKind::Mated}}, nullptr},
      {"both claim mate", {{true, ClaimKind::Mated}, {false, ClaimKind::Mated}},
       "result mate winner red by black plies 1"},
      {"own time up", {{true, ClaimKind::OwnTimeUp}}, "result time winner black by red plies 1"},
      {"one claims repetition", {{true, ClaimKind::RepetitionDraw}}, nullptr},
      {"both claim repetition", {{true, ClaimKind::RepetitionDraw}, {false, ClaimKind::RepetitionDraw}},
       "result repetition draw winner none by black plies 1"},
      {"both claim a move limit", {{false, ClaimKind::MoveLimitDraw}, {true, ClaimKind::MoveLimitDraw}},
       "result move-limit draw winner none by red plies 1"},
      {"an illegal move, nobody to judge", {{false, ClaimKind::IllegalMove}},
       "result data error winner none by black plies 1"},
      {"a data error", {{true, ClaimKind::DataError}}, "result data error winner none by red plies 1"},
  };
  for (const Case& c : cases) {
    Game g;
    g.Play({"h2e2"});
    for (const auto& [byRed, kind] : c.claims) g.Send(byRed ? g.red : g.black, plain::ClaimFrame(kind));
    const Lines lines = g.Lines(g.red);
    if (c.result) EXPECT_THAT(lines, ::testing::Contains(c.result)) << c.name;
    else EXPECT_TRUE(g.core.FindTable(1)->Running()) << c.name;
  }
}

// Warns about one move and judges every claim true.
class WarningJudge final : public GameJudge {
 public:
  explicit WarningJudge(Move warned) : m_Warned(warned) {}
  MoveJudgement JudgeMove(const GameView&, const Move& move) override {
    MoveJudgement j;
    j.legal = !(move == Move{0, 0, 0, 0});
    if (move == m_Warned) j.warning = RuleWarning::PerpetualCheck;
    return j;
  }
  std::optional<bool> JudgeClaim(const GameView&, const RuleClaim&, Side) override { return true; }

 private:
  Move m_Warned;
};

TEST(TableCore, JudgeWarningsAndClaims) {
  for (const bool insist : {true, false}) {
    Game g;
    WarningJudge judge(M("h2e2"));
    g.core.SetJudge(&judge);
    g.Move(g.red, "h2e2");
    // A warned move is relayed to both players, but no turn line follows and only the mover sees
    // the warning.
    EXPECT_THAT(g.Lines(g.red), ElementsAre("move 1 red h2e2 1198000 1200000", "warning 1 ply 1"));
    g.Move(g.black, "h9g7");  // the warning is pending: no moves
    // By turn it would be black's move, yet the phase is checked before the turn, so the refusal
    // is "not allowed" rather than "not your turn".
    EXPECT_THAT(g.Lines(g.black), ElementsAre("move 1 red h2e2 1198000 1200000", "refused not allowed: move h9g7"));
    g.Send(g.red, plain::Writer(plain::kWarningAnswer).U8(insist).Bytes());
    if (insist) {
      EXPECT_THAT(g.Lines(g.black), ::testing::Contains("result rule violation winner black by red plies 1"));
    } else {
      // One ply is taken back and 0 are left, so red is to move again.
      EXPECT_THAT(g.Lines(g.black), ElementsAre("undone 1 keep 0", "turn red"));
    }
  }
  Game g;
  WarningJudge judge(M("a0a1"));
  g.core.SetJudge(&judge);
  g.Send(g.red, plain::MoveFrame(Move{0, 0, 0, 0}));
  EXPECT_THAT(g.Lines(g.red), ElementsAre("refused not allowed: illegal move a9a9"));
  g.Play({"h2e2"});
  g.Send(g.red, plain::ClaimFrame(ClaimKind::Mated));  // the judge confirms the winner's claim
  EXPECT_THAT(g.Lines(g.black), ::testing::Contains("result mate winner red by black plies 1"));
}

TEST(TableCore, RobotPlaysItsMovesThenResigns) {
  QueueTable t;
  // The list holds the moves of both sides by ply: the robot plays black, so its first move is the
  // second entry, h9g7. After three plies there is no fourth entry, and it resigns.
  ScriptedMoveSource moves({M("h2e2"), M("h9g7"), M("h0g2")});
  // The robot is added first and gets id 1, so the client is participant 2 in the lines below.
  const ParticipantId robot = t.core.AddRobot({"robot", &moves, AnswerPolicy::Always(true),
                                               RobotOptions::WhenOutOfMoves::Resign, false});
  const std::size_t red = t.AddClient(Role::Red);
  t.core.Join(robot, 1, Role::Black);
  t.core.Ready(robot);
  t.Send(red, plain::OpFrame(plain::kReady));
  t.Lines(red);
  t.Move(red, "h2e2");
  // The robot's reply arrives without a tick, because its paceTicks is 0.
  EXPECT_THAT(t.Lines(red), ElementsAre("move 1 red h2e2 1198000 1200000", "turn black",
                                        "move 2 black h9g7 1198000 1198000", "turn red"));
  t.Move(red, "h0g2");
  EXPECT_THAT(t.Lines(red), ElementsAre("move 3 red h0g2 1196000 1198000", "turn black",
                                        "result resignation winner red by black plies 3", "seat 2 red seated",
                                        "seat 1 black seated"));
}

TEST(TableCore, PacedRobotsPlayOneMovePerTickAndWatchersSeeEveryPly) {
  QueueTable t;
  ScriptedMoveSource moves({M("h2e2"), M("h9g7"), M("h0g2")});
  RobotOptions options{"robot", &moves, AnswerPolicy::Always(false), RobotOptions::WhenOutOfMoves::Resign, false};
  options.paceTicks = 2;
  const ParticipantId red = t.core.AddRobot(options);
  const ParticipantId black = t.core.AddRobot(options);
  const std::size_t watcher = t.AddClient(Role::Watcher);
  t.core.Join(red, 1, Role::Red);
  t.core.Join(black, 1, Role::Black);
  t.core.Ready(red);
  t.core.Ready(black);
  t.Lines(watcher);
  // Each move waits two ticks; two ticks after the third move black, out of moves, resigns.
  const std::vector<std::size_t> pliesAfterTick = {0, 0, 1, 1, 2, 2, 3, 3};
  for (std::size_t tick = 0; tick < pliesAfterTick.size(); ++tick) {
    // Entry 0 is checked before the first tick. The first move falls on tick 2, the second on tick
    // 4, the third on tick 6; the loop ends after tick 7 with the game still running.
    if (tick > 0) t.core.Tick();
    EXPECT_EQ(t.core.FindTable(1)->game->moves.size(), pliesAfterTick[tick]) << "after tick " << tick;
  }
  t.core.Tick();
  EXPECT_FALSE(t.core.FindTable(1)->Running());
  const Lines lines = t.Lines(watcher);
  EXPECT_THAT(lines, ::testing::Contains("move 2 black h9g7 1198000 1198000"));
  EXPECT_THAT(lines, ::testing::Contains("result resignation winner red by black plies 3"));
}

}  // namespace
}  // namespace table

// Applying moves, the end of a game, check marks, replay, clocks and draw marks.
#include <gtest/gtest.h>

#include "kv2/client/board_model.h"
#include "kv2/client/testing/board_setup.h"
#include "kv2/client/testing/fake_tick.h"
#include "kv2/client/testing/placed_pieces.h"

namespace {

using kv2::testing::FakeTick;
using kv2::testing::PositionOf;

// A position that fails to set up is reported with its error text, but the model is still returned
// and the test goes on.
CBoardModel SetupModel(const testsupport::Position& position, float game = 600, float step = 60,
                       float limit = 30) {
  CBoardModel model;
  std::string error;
  EXPECT_TRUE(kv2::testing::SetupPosition(model, position, error, game, step, limit)) << error;
  return model;
}

// Arguments follow m_Result: the winner (1 red, 2 black, 3 for a draw), then red's code and
// black's code.
void ExpectResult(const CBoardModel& m, int overall, int red, int black) {
  EXPECT_EQ(m.m_Result[0], overall);
  EXPECT_EQ(m.m_Result[1], red);
  EXPECT_EQ(m.m_Result[2], black);
}

TEST(BoardModel, NewGameSetsTheInitialPosition) {
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  EXPECT_EQ(kv2::testing::ToPosition(model).cells, testsupport::Position::Start().cells);
  // Replay depends on these coordinates, because move records are copies of cells.
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      EXPECT_EQ(model.Cell(r, c).row, r);
      EXPECT_EQ(model.Cell(r, c).column, c);
    }
  }
  EXPECT_EQ(model.m_GeneralSquare[SIDE_RED].row, 9);
  EXPECT_EQ(model.m_GeneralSquare[SIDE_BLACK].row, 0);
  // Three groups in the order game, step, limit; within each come the rule value, red and black.
  // Whole seconds pass the truncation at the turn start unchanged.
  const float expected[9] = {600, 600, 600, 60, 60, 60, 30, 30, 30};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(model.GetGameState().clocks[i], expected[i]) << i;
}

TEST(BoardModel, ResetClearsEverythingButTheTicks) {
  FakeTick tick;
  CBoardModel model;
  // Black starts so that its soldier's step below is a legal move and leaves a record for Reset to
  // clear.
  model.NewGame(SIDE_BLACK, 600, 60, 30);
  model.MakeMove(3, 0, 4, 0);
  uint32_t last = model.m_LastClockTick;
  model.Reset();
  EXPECT_EQ(model.m_SideToMove, SIDE_NONE);
  EXPECT_EQ(model.GetMoveCount(), 0);
  EXPECT_EQ(model.Cell(9, 4).row, 0);  // row and column bytes cleared too
  EXPECT_EQ(model.Cell(9, 4).type, 0);
  EXPECT_FALSE(model.m_GeneralSquare[SIDE_RED].Exists());
  EXPECT_EQ(model.m_LastClockTick, last);
}

// A side of 5 would index past the three entries kept per side, so NewGame has to replace it with
// SIDE_NONE.
TEST(BoardModel, NewGameWithAnUnknownSideStartsNoGame) {
  CBoardModel model;
  model.NewGame(5, 600, 60, 30);
  EXPECT_EQ(model.m_SideToMove, SIDE_NONE);
  // Both calls must return early with no side to move. The clocks were still filled by NewGame, so
  // red's 600 has to survive them.
  model.UpdateClock();
  model.ResetTurnClocks();
  EXPECT_EQ(model.GetGameState().clocks[CLOCK_GAME + 1], 600);
}

TEST(BoardModel, MakeMoveRecordsAndAlternates) {
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  tick.Advance(12500);
  ASSERT_EQ(model.MakeMove(7, 7, 7, 4), 0);   // h2e2
  ASSERT_EQ(model.MakeMove(0, 7, 2, 6), 0);   // h9g7
  // Red is to move after two moves, so black's chariot gets -1 and the count below stays at 2.
  EXPECT_EQ(model.MakeMove(0, 0, 1, 0), -1);  // black again
  ASSERT_EQ(model.GetMoveCount(), 2);
  const MoveRecord& first = model.GetGameState().moves[0];
  EXPECT_EQ(first.from, (BoardCell{7, 7, SIDE_RED, PIECE_CANNON}));
  // The target is recorded as it was before the move, hence side and type 0 although the cannon
  // stands there now.
  EXPECT_EQ(first.to, (BoardCell{7, 4, 0, 0}));
  EXPECT_EQ(first.elapsedSeconds, 12u);
  // The first move restarted the turn tick, so none of red's 12.5 seconds leak into black's move.
  EXPECT_EQ(model.GetGameState().moves[1].elapsedSeconds, 0u);
  EXPECT_EQ(model.m_ReplayPos, 2);
  EXPECT_EQ(model.m_SideToMove, SIDE_RED);
}

TEST(BoardModel, CapturingAGeneralEndsTheGameWithTheCapturerToMove) {
  FakeTick tick;
  // Black's general stands open to red's chariot; red takes it.
  CBoardModel model = SetupModel(PositionOf({{'K', 9, 3}, {'k', 0, 4}, {'R', 5, 4}}));
  ASSERT_EQ(model.MakeMove(5, 4, 0, 4), 1);
  ExpectResult(model, 1, 9, 6);
  EXPECT_EQ(model.m_SideToMove, SIDE_RED);
  EXPECT_FALSE(model.m_GeneralSquare[SIDE_BLACK].Exists());
  EXPECT_EQ(model.GetGameState().moves.back().givesCheck, 0);
  // Red is still the side to move, so this would be a normal step of its general; -2 comes from
  // the finished game.
  EXPECT_EQ(model.MakeMove(9, 3, 8, 3), -2);
  EXPECT_EQ(model.GetMoveCount(), 1);
  // Answered false at once because the game is over; the captured general has no square to attack
  // either.
  EXPECT_FALSE(model.IsInCheck(SIDE_BLACK));
  // Time passing afterwards does not turn the win into a loss on time.
  tick.Advance(600000);
  model.UpdateClock();
  ExpectResult(model, 1, 9, 6);
}

TEST(BoardModel, LeavingTheGeneralAttackedLetsTheOpponentTakeIt) {
  FakeTick tick;
  // Black's general stands on column 3, so clearing column 4 opens red's general to the chariot
  // without making the generals face, which would have refused the move.
  CBoardModel model = SetupModel(PositionOf({{'K', 9, 4}, {'k', 0, 3}, {'R', 8, 4}, {'r', 2, 4}}));
  ASSERT_EQ(model.MakeMove(8, 4, 8, 0), 0);  // the pinned chariot walks away
  // The mark lands on the mover itself. IsInCheck only looked at black here, so this 99 comes from
  // IsGeneralAttacked.
  EXPECT_EQ(model.m_Result[SIDE_RED], 99);
  ASSERT_EQ(model.MakeMove(2, 4, 9, 4), 1);
  ExpectResult(model, 2, 6, 9);
  EXPECT_EQ(model.m_SideToMove, SIDE_BLACK);
}

TEST(BoardModel, CheckMarksFollowTheLastMove) {
  FakeTick tick;
  // After the chariot reaches (0, 0), columns 1 to 4 of row 0 are empty up to the general at (0,
  // 5). The advisor can step from (1, 4) to (0, 3) and close that line.
  CBoardModel model = SetupModel(PositionOf({{'K', 9, 3}, {'k', 0, 5}, {'R', 9, 0}, {'a', 1, 4}}));
  ASSERT_EQ(model.MakeMove(9, 0, 0, 0), 0);  // chariot to black's back rank: check
  EXPECT_EQ(model.GetGameState().moves.back().givesCheck, 1);
  EXPECT_EQ(model.m_Result[SIDE_BLACK], 99);
  EXPECT_TRUE(model.IsGeneralAttacked(SIDE_BLACK));
  EXPECT_FALSE(model.IsInCheck(SIDE_BLACK));  // black is to move: always false for it
  ASSERT_EQ(model.MakeMove(1, 4, 0, 3), 0);   // the advisor blocks
  EXPECT_EQ(model.GetGameState().moves.back().givesCheck, 0);
  // Black made the last move, so this covers the refresh of the mover's own mark rather than the
  // opponent's.
  EXPECT_EQ(model.m_Result[SIDE_BLACK], 0);  // black's mark goes with the check
  EXPECT_EQ(model.m_Result[SIDE_RED], 0);
  EXPECT_EQ(model.m_Result[0], 0);
}

TEST(BoardModel, GotoMoveBrowsesWithoutChangingTheGame) {
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  ASSERT_EQ(model.MakeMove(7, 7, 7, 4), 0);
  ASSERT_EQ(model.MakeMove(0, 7, 2, 6), 0);
  // The cannon needs one piece to jump: between (7, 4) and (3, 4) only red's own soldier at (6, 4)
  // stands.
  ASSERT_EQ(model.MakeMove(7, 4, 3, 4), 1);  // cannon takes the centre soldier
  testsupport::Position latest = kv2::testing::ToPosition(model);

  model.GotoMove(0);
  EXPECT_EQ(kv2::testing::ToPosition(model).cells, testsupport::Position::Start().cells);
  // The side to move belongs to the live game: three moves were made, so it stays black while the
  // board shows the start.
  EXPECT_EQ(model.m_SideToMove, SIDE_BLACK);
  EXPECT_FALSE(model.GetLastMoveTarget().has_value());
  model.GotoMove(1);
  ASSERT_TRUE(model.GetLastMoveTarget().has_value());
  // After one move the cannon is on (7, 4). In the latest position that square is empty, so this
  // shows the piece is read from the browsed board.
  EXPECT_EQ(model.GetLastMoveTarget()->type, PIECE_CANNON);
  // Beyond the three recorded moves, so it is clamped to the latest position.
  model.GotoMove(99);
  EXPECT_EQ(kv2::testing::ToPosition(model).cells, latest.cells);
  EXPECT_EQ(model.m_ReplayPos, 3);
  model.GotoMove(1);
  // A new move first returns to the latest position.
  EXPECT_EQ(model.MakeMove(0, 1, 2, 2), 0);
  EXPECT_EQ(model.m_ReplayPos, 4);
}

// The scene's take-back drops records and returns to the end of the history; the general
// squares must follow the board whether or not the player was browsing the position it cuts to.
TEST(BoardModel, TakingBackAGeneralMoveRestoresItsSquare) {
  struct Case {
    const char* name;
    int browsedTo;  // -1: not browsing
  };
  // In the second case the browsed position and the shortened history are both 0. GotoMove then
  // skips the rebuild, and only the general search can correct the squares.
  const Case cases[] = {{"at the latest position", -1}, {"browsing the position cut to", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTick tick;
    CBoardModel model;
    model.NewGame(SIDE_RED, 600, 60, 30);
    ASSERT_EQ(model.MakeMove(9, 4, 8, 4), 0);  // the red general steps up
    ASSERT_EQ(model.MakeMove(0, 4, 1, 4), 0);  // and the black one
    if (c.browsedTo >= 0) model.GotoMove(c.browsedTo);
    // Records are removed straight from the field, so board, replay position and general squares
    // stay stale until GotoMove(-1).
    model.m_GameState.moves.pop_back();
    model.m_GameState.moves.pop_back();
    model.GotoMove(-1);
    EXPECT_EQ(model.Cell(9, 4).type, PIECE_GENERAL);
    EXPECT_EQ(model.m_GeneralSquare[SIDE_RED].row, 9);
    EXPECT_EQ(model.m_GeneralSquare[SIDE_RED].column, 4);
    EXPECT_EQ(model.m_GeneralSquare[SIDE_BLACK].row, 0);
    EXPECT_EQ(model.m_GeneralSquare[SIDE_BLACK].column, 4);
  }
}

TEST(BoardModel, OutsideSquaresAreRefusedEverywhere) {
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  EXPECT_FALSE(model.IsSideToMovePiece(-1, 0));
  EXPECT_FALSE(model.IsSideToMovePiece(0, 9));
  // One call has a bad target and the next a bad source with a valid target; neither may change a
  // cell.
  model.MovePiece(9, 0, 10, 0);
  model.MovePiece(-1, -1, 9, 0);
  EXPECT_EQ(kv2::testing::ToPosition(model).cells, testsupport::Position::Start().cells);
}

TEST(BoardModel, StepTimeBoundsEachMove) {
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 30, 20);
  tick.Advance(29000);
  model.UpdateClock();
  EXPECT_EQ(model.m_Result[0], 0);
  // After 29 seconds red has 571 of game time and 20 of limit time. Step time, now at 1, is not
  // part of the sum.
  EXPECT_FLOAT_EQ(model.GetRemainTime(), 20 + 571);
  tick.Advance(1000);
  model.UpdateClock();
  // The thirtieth second brings step time to 0, and red loses with 570 seconds of game time
  // unused.
  ExpectResult(model, 2, 7, 10);
}

TEST(BoardModel, LimitTimeTakesOverWhenGameTimeIsUsedUp) {
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 5, 30, 20);
  tick.Advance(8000);
  // Game time goes to 5 - 8 = -3, still covered by the limit of 20, so it is set to 0 without a
  // loss. The full 8 seconds come off the limit as well, leaving 12.
  model.UpdateClock();  // game time runs out while step time remains
  // Points into the model's own state, so the later checks see current values without fetching it
  // again.
  const float* clocks = model.GetGameState().clocks;
  EXPECT_EQ(clocks[CLOCK_GAME + 1], 0);
  EXPECT_FLOAT_EQ(clocks[CLOCK_STEP + 1], 22);
  EXPECT_FLOAT_EQ(clocks[CLOCK_LIMIT + 1], 12);  // counted in the same turn
  ASSERT_EQ(model.MakeMove(7, 7, 7, 4), 0);
  ASSERT_EQ(model.MakeMove(0, 7, 2, 6), 0);
  // Red's next turn: no step time, the limit time reset.
  EXPECT_EQ(clocks[CLOCK_STEP + 1], 0);
  EXPECT_EQ(clocks[CLOCK_LIMIT + 1], 20);
  tick.Advance(19000);
  model.UpdateClock();
  EXPECT_EQ(model.m_Result[0], 0);
  // The limit stood at 1 second; two more take it below zero.
  tick.Advance(2000);
  model.UpdateClock();
  ExpectResult(model, 2, 7, 10);
}

TEST(BoardModel, BlackRunningOutLosesOnTime) {
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_BLACK, 0, 0, 10);
  // With no game or step time only the limit of 10 counts, and a loss needs it below zero, hence
  // the extra millisecond.
  tick.Advance(10001);
  model.UpdateClock();
  ExpectResult(model, 1, 10, 7);
}

TEST(BoardModel, AZeroRuleRunsOutOnTheFirstTick) {
  // Kept as written: a rule of 0 is no time at all, not an unlimited clock.
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 0, 0, 0);
  // No time has passed, so the limit stays at 0, which is not below zero. A single millisecond
  // then decides the game.
  model.UpdateClock();
  EXPECT_EQ(model.m_Result[0], 0);  // no time has passed
  tick.Advance(1);
  model.UpdateClock();
  ExpectResult(model, 2, 7, 10);
}

TEST(BoardModel, TurnClocksTruncateGameTimeForBothSides) {
  FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  tick.Advance(2500);
  ASSERT_EQ(model.MakeMove(7, 7, 7, 4), 0);
  const float* clocks = model.GetGameState().clocks;
  // 600 - 2.5 = 597.5 is cut to 597. Red's step time had dropped to 57.5 and is refilled to 60.
  EXPECT_EQ(clocks[CLOCK_GAME + 1], 597);
  EXPECT_EQ(clocks[CLOCK_STEP + 1], 60);
  EXPECT_EQ(clocks[CLOCK_LIMIT + 1], 30);
  EXPECT_EQ(clocks[CLOCK_GAME + 2], 600);
  tick.Advance(1500);
  // GetTurnSeconds reads the stored tick, so without this update the 1.5 seconds would not show.
  model.UpdateClock();
  EXPECT_FLOAT_EQ(model.GetTurnSeconds(), 1.5f);
}

TEST(BoardModel, DrawMarks) {
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  EXPECT_EQ(model.SetDrawAgree(SIDE_BLACK), SIDE_BLACK);
  EXPECT_TRUE(model.IsDrawOfferPending());  // red to move, black has offered
  // Side 0 withdraws both marks, so red's mark further down starts from a clean slate.
  EXPECT_EQ(model.SetDrawAgree(0), 0);
  EXPECT_FALSE(model.IsDrawOfferPending());
  EXPECT_EQ(model.SetDrawAgree(SIDE_RED), SIDE_RED);
  EXPECT_FALSE(model.IsDrawOfferPending());  // red's own mark
  EXPECT_EQ(model.SetDrawAgree(7), 7);       // not a side: nothing
  // Red's mark is still set, so black's agreement completes the draw and returns 3 instead of the
  // side.
  EXPECT_EQ(model.SetDrawAgree(SIDE_BLACK), 3);
  ExpectResult(model, 3, 3, 3);
  EXPECT_FALSE(model.IsDrawOfferPending());
}

TEST(BoardModel, LoadGameStateReplaysTheRecords) {
  FakeTick tick;
  CBoardModel source;
  source.NewGame(SIDE_RED, 900, 45, 20);
  ASSERT_EQ(source.MakeMove(7, 7, 7, 4), 0);
  ASSERT_EQ(source.MakeMove(0, 7, 2, 6), 0);
  GameStateRecord state = source.GetGameState();
  // The replay measures no time on the fake clock, so these values can only come from the loaded
  // records.
  state.moves[0].elapsedSeconds = 17;
  state.moves[1].elapsedSeconds = 4;
  // A refused record in the middle is dropped; the later ones still count.
  MoveRecord bad{};
  // Refused because it is red's turn here. The turn then stays with red, which lets the horse move
  // after it succeed.
  bad.from = BoardCell{0, 0, SIDE_BLACK, PIECE_CHARIOT};
  bad.to = BoardCell{5, 5, 0, 0};
  MoveRecord next{};
  next.from = BoardCell{9, 1, SIDE_RED, PIECE_HORSE};
  next.to = BoardCell{7, 2, 0, 0};
  next.elapsedSeconds = 9;
  state.moves.push_back(bad);
  state.moves.push_back(next);
  // Nine different values, so an entry overwritten by the replay or copied to the wrong place
  // would show.
  for (int i = 0; i < 9; ++i) state.clocks[i] = static_cast<float>(100 + i);

  CBoardModel model;
  model.LoadGameState(state);
  ASSERT_EQ(model.GetMoveCount(), 3);
  EXPECT_EQ(model.GetGameState().moves[0].elapsedSeconds, 17u);
  EXPECT_EQ(model.GetGameState().moves[2].elapsedSeconds, 9u);
  EXPECT_EQ(model.GetGameState().moves[2].from.type, PIECE_HORSE);
  EXPECT_EQ(model.m_SideToMove, SIDE_BLACK);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(model.GetGameState().clocks[i], 100 + i);

  // Loading a model's own state gives the same game.
  CBoardModel again;
  again.CopyAll(model);
  // The argument refers to the state that NewGame resets, so this fails unless the records are
  // copied first.
  again.LoadGameState(again.GetGameState());
  EXPECT_EQ(again.GetGameState(), model.GetGameState());
  EXPECT_EQ(kv2::testing::ToPosition(again).cells, kv2::testing::ToPosition(model).cells);
}

TEST(BoardModel, CopyStateTakesOnlyTheGameState) {
  FakeTick tick;
  CBoardModel a;
  a.NewGame(SIDE_RED, 600, 60, 30);
  ASSERT_EQ(a.MakeMove(7, 7, 7, 4), 0);
  CBoardModel b;
  b.CopyState(a);
  EXPECT_EQ(b.GetGameState(), a.GetGameState());
  // The copied history does not start a game: there is still no side to move and the board stays
  // empty.
  EXPECT_EQ(b.m_SideToMove, SIDE_NONE);
  EXPECT_EQ(b.Cell(7, 4).type, 0);
}

}  // namespace

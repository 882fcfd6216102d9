// The piece rules and CheckMove's order of tests, one small position per case.
#include <gtest/gtest.h>

#include <cstring>

#include "kv2/client/board_model.h"
#include "kv2/client/testing/board_setup.h"
#include "kv2/client/testing/placed_pieces.h"

namespace {

using kv2::testing::PositionOf;

// One row of the table: a position, the move to ask about and the code CheckMove must return. The
// text in `what` is printed on failure, so it should tell the case apart from its neighbours.
struct RuleCase {
  const char* what;
  testsupport::Position position;
  // Plain ints, so that squares off the board such as row -1 or row 10 can be passed on unchanged.
  int fromRow, fromCol, toRow, toCol;
  // 1 is a capture and 0 a quiet move. -1 stands for a blocked horse leg or elephant eye, and also
  // for a wrong side to move or an own piece on the target. -2 covers a broken pattern, an empty
  // source or a square off the board, and -3 a move that leaves the generals facing.
  int expected;
};

// Generals kept off each other's file unless the case is about them.
#define GENERALS \
  {'K', 9, 3}, { 'k', 0, 5 }

// Capitals are red pieces and small letters black ones, and a black piece that is to move needs
// `false` as the second argument of PositionOf; otherwise the answer would be -1 for the wrong
// side and the rule would go untested. Many cases come in pairs that differ in one piece or
// square, so a failure points at one condition. For example, the cannon from (7,1) to (3,1) gives
// -2 with no screen, 1 with a screen on (5,1), and -2 again with a further one on (4,1).
const RuleCase kCases[] = {
    // Chariot.
    {"chariot blocked on its file", PositionOf({GENERALS, {'R', 9, 0}, {'P', 7, 0}}), 9, 0, 5, 0,
     -2},
    {"chariot takes the first piece", PositionOf({GENERALS, {'R', 9, 0}, {'p', 7, 0}}), 9, 0, 7, 0,
     1},
    {"chariot along its rank", PositionOf({GENERALS, {'R', 9, 0}}), 9, 0, 9, 2, 0},
    {"chariot off its lines", PositionOf({GENERALS, {'R', 9, 0}}), 9, 0, 8, 1, -2},
    // Horse.
    {"horse leg blocked (two rows)", PositionOf({GENERALS, {'N', 9, 1}, {'P', 8, 1}}), 9, 1, 7, 2,
     -1},
    {"horse leg blocked (two columns)", PositionOf({GENERALS, {'N', 9, 1}, {'P', 9, 2}}), 9, 1, 8,
     3, -1},
    {"horse free", PositionOf({GENERALS, {'N', 9, 1}}), 9, 1, 7, 2, 0},
    {"horse takes", PositionOf({GENERALS, {'N', 9, 1}, {'p', 7, 0}}), 9, 1, 7, 0, 1},
    {"horse straight two", PositionOf({GENERALS, {'N', 9, 1}}), 9, 1, 7, 1, -2},
    // Elephant.
    {"red elephant across the river", PositionOf({GENERALS, {'B', 6, 2}}), 6, 2, 4, 4, -2},
    {"red elephant eye blocked", PositionOf({GENERALS, {'B', 9, 2}, {'P', 8, 3}}), 9, 2, 7, 4, -1},
    {"red elephant free", PositionOf({GENERALS, {'B', 9, 2}}), 9, 2, 7, 4, 0},
    {"elephant one diagonal", PositionOf({GENERALS, {'B', 9, 2}}), 9, 2, 8, 3, -2},
    {"black elephant stays home", PositionOf({GENERALS, {'b', 4, 2}}, false), 4, 2, 6, 4, -2},
    {"black elephant free", PositionOf({GENERALS, {'b', 0, 2}}, false), 0, 2, 2, 4, 0},
    // Advisor.
    {"advisor into the centre", PositionOf({GENERALS, {'A', 9, 5}}), 9, 5, 8, 4, 0},
    {"advisor out of the palace", PositionOf({GENERALS, {'A', 7, 3}}), 7, 3, 6, 4, -2},
    {"advisor straight", PositionOf({GENERALS, {'A', 8, 4}}), 8, 4, 7, 4, -2},
    // General.
    {"general one step", PositionOf({GENERALS}), 9, 3, 8, 3, 0},
    {"general out of the palace", PositionOf({GENERALS}), 9, 3, 9, 2, -2},
    {"general diagonal", PositionOf({GENERALS}), 9, 3, 8, 4, -2},
    {"general flying capture", PositionOf({{'K', 9, 4}, {'k', 0, 4}}), 9, 4, 0, 4, 1},
    {"general flying capture blocked", PositionOf({{'K', 9, 4}, {'k', 0, 4}, {'p', 5, 4}}), 9, 4, 0,
     4, -2},
    // Cannon.
    {"cannon takes without a screen", PositionOf({GENERALS, {'C', 7, 1}, {'r', 3, 1}}), 7, 1, 3, 1,
     -2},
    {"cannon takes over one screen", PositionOf({GENERALS, {'C', 7, 1}, {'P', 5, 1}, {'r', 3, 1}}),
     7, 1, 3, 1, 1},
    {"cannon takes over two screens",
     PositionOf({GENERALS, {'C', 7, 1}, {'P', 5, 1}, {'p', 4, 1}, {'r', 3, 1}}), 7, 1, 3, 1, -2},
    {"cannon moves over a screen", PositionOf({GENERALS, {'C', 7, 1}, {'P', 5, 1}}), 7, 1, 3, 1,
     -2},
    {"cannon moves freely", PositionOf({GENERALS, {'C', 7, 1}}), 7, 1, 3, 1, 0},
    // Soldier (red moves toward row 0, black toward row 9).
    {"red soldier forward at home", PositionOf({GENERALS, {'P', 6, 4}}), 6, 4, 5, 4, 0},
    {"red soldier sideways at home", PositionOf({GENERALS, {'P', 5, 4}}), 5, 4, 5, 3, -2},
    {"red soldier crosses the river", PositionOf({GENERALS, {'P', 5, 4}}), 5, 4, 4, 4, 0},
    {"red soldier sideways across", PositionOf({GENERALS, {'P', 4, 4}}), 4, 4, 4, 3, 0},
    {"red soldier back over the river", PositionOf({GENERALS, {'P', 4, 4}}), 4, 4, 5, 4, -2},
    {"red soldier back across", PositionOf({GENERALS, {'P', 3, 4}}), 3, 4, 4, 4, -2},
    {"red soldier diagonal", PositionOf({GENERALS, {'P', 4, 4}}), 4, 4, 3, 3, -2},
    {"red soldier two steps", PositionOf({GENERALS, {'P', 4, 4}}), 4, 4, 2, 4, -2},
    {"red soldier backward at home", PositionOf({GENERALS, {'P', 6, 4}}), 6, 4, 7, 4, -2},
    {"black soldier forward", PositionOf({GENERALS, {'p', 3, 4}}, false), 3, 4, 4, 4, 0},
    {"black soldier crosses", PositionOf({GENERALS, {'p', 4, 4}}, false), 4, 4, 5, 4, 0},
    {"black soldier sideways across", PositionOf({GENERALS, {'p', 5, 4}}, false), 5, 4, 5, 5, 0},
    {"black soldier backward across", PositionOf({GENERALS, {'p', 5, 4}}, false), 5, 4, 4, 4, -2},
    // Facing generals.
    {"chariot leaves the open file", PositionOf({{'K', 9, 4}, {'k', 0, 4}, {'R', 5, 4}}), 5, 4, 5,
     0, -3},
    {"chariot stays on the file", PositionOf({{'K', 9, 4}, {'k', 0, 4}, {'R', 5, 4}}), 5, 4, 6, 4,
     0},
    {"general steps onto the open file", PositionOf({{'K', 9, 3}, {'k', 0, 4}}), 9, 3, 9, 4, -3},
    {"horse uncovers the file", PositionOf({{'K', 9, 4}, {'k', 0, 4}, {'N', 7, 4}}), 7, 4, 5, 5,
     -3},
    // Own general left attacked: legal.
    {"pinned chariot walks away", PositionOf({{'K', 9, 4}, {'k', 0, 3}, {'R', 8, 4}, {'r', 2, 4}}),
     8, 4, 8, 0, 0},
    {"general steps into attack", PositionOf({{'K', 9, 4}, {'k', 0, 3}, {'r', 8, 0}}), 9, 4, 8, 4,
     0},
    // The order of CheckMove's tests.
    {"piece of the side not to move", PositionOf({GENERALS, {'r', 0, 0}}), 0, 0, 1, 0, -1},
    {"onto an own piece", PositionOf({GENERALS, {'R', 9, 0}, {'N', 9, 1}}), 9, 0, 9, 1, -1},
    {"onto its own square", PositionOf({GENERALS, {'R', 9, 0}}), 9, 0, 9, 0, -1},
    {"empty source", PositionOf({GENERALS}), 5, 5, 4, 5, -2},
    {"target off the board", PositionOf({GENERALS, {'R', 9, 0}}), 9, 0, 10, 0, -2},
    {"source off the board", PositionOf({GENERALS}), -1, 0, 0, 0, -2},
    {"column off the board", PositionOf({GENERALS, {'R', 9, 8}}), 9, 8, 9, 9, -2},
};

// Goes through CheckMove rather than calling the rule functions, so the tests around the rules,
// such as bounds, side to move and facing generals, are covered by the same table.
TEST(MoveRules, CasesGiveTheirCodes) {
  for (const RuleCase& c : kCases) {
    // A new model for each case keeps one position from leaking into the next.
    CBoardModel model;
    std::string error;
    // A position that cannot be set up ends the whole test here, while a wrong code below is
    // recorded and the loop goes on.
    ASSERT_TRUE(kv2::testing::SetupPosition(model, c.position, error)) << c.what << ": " << error;
    EXPECT_EQ(model.CheckMove(c.fromRow, c.fromCol, c.toRow, c.toCol), c.expected) << c.what;
  }
}

// Asks about two moves and then compares the model with a copy taken beforehand, so that callers
// can query moves freely without disturbing the game.
TEST(MoveRules, CheckMoveChangesNothing) {
  CBoardModel model;
  std::string error;
  // The chariot on (5,4) is the only piece between the generals, so moving it off the column
  // matters to the facing test.
  ASSERT_TRUE(kv2::testing::SetupPosition(
      model, PositionOf({{'K', 9, 4}, {'k', 0, 4}, {'R', 5, 4}}), error));
  CBoardModel before;
  // The copy has to be taken before the first query, or a change made by CheckMove would be in
  // both models and go unnoticed.
  before.CopyAll(model);
  // This move is refused with -3 in the table above because it opens the file; the next one has a
  // clear path to the black general itself. Any trial change left behind by either would show
  // below.
  model.CheckMove(5, 4, 5, 0);
  model.CheckMove(5, 4, 0, 4);
  // Compares the board byte by byte, so a change to any cell counts, not just to the squares of
  // the two moves.
  EXPECT_EQ(std::memcmp(model.m_Cells, before.m_Cells, sizeof model.m_Cells), 0);
  // The general's square is stored apart from the cells, so the byte comparison does not cover it.
  // Row 0 is where the setup put the black general.
  EXPECT_EQ(model.m_GeneralSquare[SIDE_BLACK].row, 0);
  EXPECT_EQ(model.m_SideToMove, SIDE_RED);
}

// Covers two states in which no move may pass: a model on which no game was started, and a game
// that has ended.
TEST(MoveRules, NoGameAndGameOverRefuseEveryMove) {
  CBoardModel model;
  EXPECT_EQ(model.CheckMove(9, 0, 8, 0), -2);  // after Reset every square is empty
  // In the start position the red chariot could step from (9,0) to (8,0), so the final -2 comes
  // from the game being over and not from the chariot rule.
  model.NewGame(SIDE_RED, 600, 60, 30);
  // Both sides have to agree before the draw ends the game.
  model.SetDrawAgree(SIDE_RED);
  model.SetDrawAgree(SIDE_BLACK);
  EXPECT_EQ(model.CheckMove(9, 0, 8, 0), -2);
}

}  // namespace

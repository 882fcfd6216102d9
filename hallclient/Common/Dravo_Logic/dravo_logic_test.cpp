/*
 * Exercises the rules board in both builds: start position, piece rules, check, make and undo,
 * clocks, the move list and its record file. Moves are written as coordinate text, which `Move`
 * parses and `Valid` or `Make` hands to the board as columns and rows. Where a test has to prove
 * that a position came back or never changed, it takes a snapshot before and compares it with one
 * taken after. Behaviour the builds share is checked in a loop over both flavours, while
 * differences sit in tables that name the flavour for each row.
 */
#include "hallclient/Common/Dravo_Logic/dravo_logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hallclient/Common/Dravo_Logic/notation_list.h"
#include "hallclient/Common/testing/perft.h"
#include "hallclient/Common/testing/setup_position.h"
#include "testsupport/coord_move.h"
#include "testsupport/master_games.h"

namespace {

using hallclient::Flavour;
using hallclient::kHallFlavour;
using hallclient::kPellumFlavour;
using hallclient::testing::Perft;
using hallclient::testing::SetupFen;

// A test that loops over this list demands the same result from both builds, so an expectation
// that holds for one flavour only does not belong in such a loop.
const Flavour* const kBothFlavours[] = {&kHallFlavour, &kPellumFlavour};

// The rank digit counts from red's home rank while y counts from black's, so y is 9 minus the
// digit: "h2h9" becomes (7, 7) to (7, 0). Text that does not parse fails the test without stopping
// it, and the default move is used from there on.
testsupport::CoordMove Move(const char* text) {
  auto m = testsupport::ParseCoordMove(text);
  EXPECT_TRUE(m) << text;
  return m.value_or(testsupport::CoordMove{});
}

// Asks for the verdict only and leaves the board as it is, so many moves can be judged on one
// position.
bool Valid(const Dravo_Logic& logic, const char* text) {
  auto m = Move(text);
  return logic.IsValidMove(m.fromCol, m.fromRow, m.toCol, m.toRow);
}

// Makes the move without asking `IsValidMove` first. A test that also cares about the rules has to
// call `Valid` before this. The return value is the facing result.
int Make(Dravo_Logic& logic, const char* text) {
  auto m = Move(text);
  return logic.MakeMove(m.fromCol, m.fromRow, m.toCol, m.toRow);
}

// The part of the state that a move and its undo must restore. Clocks, the check flag and the
// protocol bytes are left out, so two equal snapshots say nothing about those.
struct Snapshot {
  std::vector<uint8_t> board, posX, posY;
  uint8_t side;
  std::vector<XqMoveRecord> moves;
  // The defaulted comparison covers each member, so a field added here is compared without further
  // work, provided its type has an equality operator.
  bool operator==(const Snapshot&) const = default;
};

// Copies everything, so moves made later do not reach into an earlier snapshot. The values are
// matched to the members by position and must follow the order of declaration in `Snapshot`.
Snapshot Take(const Dravo_Logic& l) {
  return {std::vector<uint8_t>(std::begin(l.m_Board), std::end(l.m_Board)),
          std::vector<uint8_t>(std::begin(l.m_PosX), std::end(l.m_PosX)),
          std::vector<uint8_t>(std::begin(l.m_PosY), std::end(l.m_PosY)), l.m_Side,
          l.m_MoveList.Snapshot()};
}

// The byte for red to move is 0 in one build and 1 in the other, so code that compares `m_Side`
// with a fixed number works in one of them only; `IsRedToMove` hides the difference.
TEST(DravoLogicStart, EachBuildStartsWithRedToMoveInItsOwnEncoding) {
  struct Row {
    const Flavour* flavour;
    uint8_t redToMoveByte;
  } rows[] = {{&kHallFlavour, 0}, {&kPellumFlavour, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flavour->name);
    Dravo_Logic logic(*row.flavour);  // no Reset: the construction sets the start position
    EXPECT_EQ(logic.m_Side, row.redToMoveByte);
    EXPECT_TRUE(logic.IsRedToMove());
    EXPECT_EQ(logic.m_PosX[9], 1);  // red knight 9
    EXPECT_EQ(logic.m_PosY[9], 9);
    // Black's half of the tables starts at entry 16, so the same piece index 9 is entry 25 here.
    EXPECT_EQ(logic.m_PosX[16 + 9], 1);  // black knight 9
    EXPECT_EQ(logic.m_PosY[16 + 9], 0);
    // The king's square is 4 + 9 * 9 = 85, and its code there is 16 + 15 = 31; black's king on
    // square 4 has 64 + 15 = 79.
    EXPECT_EQ(logic.m_Board[4 + 9 * 9], dravo_piece::kRedBase + 15);
    EXPECT_EQ(logic.m_Board[4], dravo_piece::kBlackBase + 15);
    EXPECT_EQ(logic.GetPieceType(4, 9), 7);
    EXPECT_EQ(logic.GetPieceType(4, 0), -9);  // 0xF7 as a signed byte
    EXPECT_EQ(logic.GetPieceType(0, 3), -15);
    EXPECT_EQ(logic.GetPieceType(9, 0), 0);
    // Off-board squares must be caught before the array is indexed: (0, -1) would be index -9, and
    // (4, 10) below would be index 94 of 90.
    EXPECT_EQ(logic.GetPieceType(0, -1), 0);
    EXPECT_FALSE(logic.IsRedPiece(4, 10));
    EXPECT_FALSE(logic.IsInCheck());
    EXPECT_FALSE(logic.KingsFace());
  }
}

// One position and one move with the expected verdict. The name goes into the failure trace, so it
// should tell which rule is meant.
struct RuleCase {
  const char* name;
  const char* fen;
  const char* move;
  bool valid;
};

// The engine's own piece rules (not standard xiangqi in every point).
const RuleCase kRuleCases[] = {
    {"red pawn before the river: forward", "4k4/9/9/9/9/9/2P6/9/9/4K4 w", "c3c4", true},
    {"red pawn before the river: no sideways", "4k4/9/9/9/9/9/2P6/9/9/4K4 w", "c3b3", false},
    {"red pawn: never backward", "4k4/9/9/9/9/9/2P6/9/9/4K4 w", "c3c2", false},
    {"red pawn on rank 4 has not crossed", "4k4/9/9/9/9/2P6/9/9/9/4K4 w", "c4b4", false},
    {"red pawn across: sideways", "4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5d5", true},
    {"red pawn across: forward", "4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5c6", true},
    {"red pawn across: not backward", "4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5c4", false},
    {"red pawn: one step only", "4k4/9/9/9/2P6/9/9/9/9/4K4 w", "c5c7", false},
    {"red pawn on the last rank: sideways", "2P1k4/9/9/9/9/9/9/9/9/4K4 w", "c9b9", true},
    {"black pawn before the river: forward", "4k4/9/9/2p6/9/9/9/9/9/4K4 b", "c6c5", true},
    {"black pawn before the river: no sideways", "4k4/9/9/2p6/9/9/9/9/9/4K4 b", "c6b6", false},
    {"black pawn across: sideways", "4k4/9/9/9/9/2p6/9/9/9/4K4 b", "c4b4", true},
    {"black pawn across: not backward", "4k4/9/9/9/9/2p6/9/9/9/4K4 b", "c4c5", false},
    {"rook along the rank", "4k4/9/9/9/9/9/9/9/9/R2pK4 w", "a0c0", true},
    {"rook captures", "4k4/9/9/9/9/9/9/9/9/R2pK4 w", "a0d0", true},
    {"rook blocked", "4k4/9/9/9/9/9/9/9/9/R2pK4 w", "a0e0", false},
    {"rook along the file", "4k4/9/9/9/9/9/9/9/9/R2pK4 w", "a0a9", true},
    {"rook not diagonally", "4k4/9/9/9/9/9/9/9/9/R2pK4 w", "a0b1", false},
    {"cannon captures over one screen", "r3k4/9/9/p8/9/9/P8/9/9/Cp2K4 w", "a0a6", true},
    {"cannon cannot capture over two", "r3k4/9/9/p8/9/9/P8/9/9/Cp2K4 w", "a0a9", false},
    {"cannon cannot capture over none", "r3k4/9/9/p8/9/9/P8/9/9/Cp2K4 w", "a0b0", false},
    {"cannon moves to an empty square", "r3k4/9/9/p8/9/9/P8/9/9/Cp2K4 w", "a0a2", true},
    {"cannon cannot move over a screen", "r3k4/9/9/p8/9/9/P8/9/9/Cp2K4 w", "a0a4", false},
    {"cannon cannot take its own piece", "r3k4/9/9/p8/9/9/P8/9/9/Cp2K4 w", "a0a3", false},
    {"knight with its leg blocked", "4k4/9/9/9/9/9/9/9/1P7/1N2K4 w", "b0c2", false},
    {"knight blocked the other way", "4k4/9/9/9/9/9/9/9/1P7/1N2K4 w", "b0a2", false},
    {"knight with a free leg", "4k4/9/9/9/9/9/9/9/1P7/1N2K4 w", "b0d1", true},
    {"knight not straight", "4k4/9/9/9/9/9/9/9/1P7/1N2K4 w", "b0b3", false},
    {"elephant over an occupied eye", "4k4/9/9/9/9/2B6/9/9/3P5/2B1K4 w", "c0e2", false},
    {"elephant with a free eye", "4k4/9/9/9/9/2B6/9/9/3P5/2B1K4 w", "c0a2", true},
    {"elephant cannot cross the river", "4k4/9/9/9/9/2B6/9/9/3P5/2B1K4 w", "c4e6", false},
    {"elephant back from the river", "4k4/9/9/9/9/2B6/9/9/3P5/2B1K4 w", "c4e2", true},
    {"black elephant cannot cross", "4k4/9/9/9/2b6/9/9/9/9/4K4 b", "c5e3", false},
    {"advisor in the palace", "4k4/9/9/9/9/9/9/9/9/3AK4 w", "d0e1", true},
    {"advisor leaves no palace", "4k4/9/9/9/9/9/9/9/9/3AK4 w", "d0c1", false},
    {"advisor steps diagonally only", "4k4/9/9/9/9/9/9/9/9/3AK4 w", "d0d1", false},
    {"king one step along the file", "4k4/9/9/9/9/9/9/9/9/4K4 w", "e0e1", true},
    {"king not two steps", "4k4/9/9/9/9/9/9/9/9/4K4 w", "e0e2", false},
    {"king not diagonally", "4k4/9/9/9/9/9/9/9/9/4K4 w", "e0d1", false},
    {"king stays in the palace", "4k4/9/9/9/9/9/9/9/9/3K5 w", "d0c0", false},
    {"king sideways onto the opposing king's file", "3k5/9/9/9/9/9/9/9/4K4/9 w", "e1d1", false},
    {"king sideways with a piece between", "3k5/9/9/9/3p5/9/9/9/4K4/9 w", "e1d1", true},
    {"black king sideways onto the red king's file", "9/4k4/9/9/9/9/9/9/9/3K5 b", "e8d8", false},
    // The walk along the file starts at the target square: a captured piece there is the
    // first piece met, so a sideways capture is never refused as facing.
    {"king captures sideways onto the kings' file", "3k5/9/9/9/9/9/9/9/3pK4/9 w", "e1d1", true},
    {"king along the file keeps facing", "3k5/9/9/9/9/9/9/9/9/3K5 w", "d0d1", true},
    {"no flying capture of the general", "4k4/9/9/9/9/9/9/9/9/4K4 w", "e0e9", false},
    {"a pinned piece may leave the file", "4k4/4r4/9/9/9/9/9/9/4R4/4K4 w", "e1a1", true},
    {"the king may step into attack", "3rk4/9/9/9/9/9/9/9/9/4K4 w", "e0d0", true},
    {"a rook takes the general", "5k3/9/9/9/9/9/9/9/9/4KR3 w", "f0f9", true},
    {"empty from-square", "4k4/9/9/9/9/9/9/9/9/4K4 w", "a0a1", false},
};

TEST(DravoLogicRules, PieceRulesPerKindInBothBuilds) {
  for (const Flavour* flavour : kBothFlavours) {
    Dravo_Logic logic(*flavour);
    for (const auto& c : kRuleCases) {
      SCOPED_TRACE(std::string(flavour->name) + ": " + c.name);
      // One board serves the whole table, so a position that fails to load ends the test;
      // otherwise the next check would judge a position the row does not describe.
      ASSERT_TRUE(SetupFen(logic, c.fen));
      EXPECT_EQ(Valid(logic, c.move), c.valid);
    }
  }
}

TEST(DravoLogicRules, OutOfRangeAndNullMovesAreRefused) {
  Dravo_Logic logic(kHallFlavour);
  // A move to its own square is refused although a red knight stands on (1, 9).
  EXPECT_FALSE(logic.IsValidMove(1, 9, 1, 9));
  EXPECT_FALSE(logic.IsValidMove(1, 9, -1, 7));
  EXPECT_FALSE(logic.IsValidMove(1, 9, 2, 10));
  // The from-square is off the board here: 9 + 9 * 9 = 90 is one past the last square.
  EXPECT_FALSE(logic.IsValidMove(9, 9, 8, 7));
}

// `IsInCheck` takes no side. In each row that expects true, the attacked king belongs to the side
// that is not to move, once black's by a rook, once red's by a rook and once black's by a cannon.
TEST(DravoLogicRules, CheckIsSeenInEitherDirection) {
  Dravo_Logic logic(kHallFlavour);
  struct Row {
    const char* fen;
    bool check;
  } rows[] = {
      {"4k4/9/9/9/9/9/9/9/9/3K5 w", false},   // the kings on different files
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", false},   // facing kings are no check here
      {"4k4/9/9/9/9/9/9/9/9/4KR3 w", false},  // red rook beside, not attacking
      {"4k4/9/9/9/9/9/9/9/9/R3K4 b", false},
      {"4k4/9/9/9/9/9/9/9/4r4/3K5 w", false},
      {"3k5/9/9/9/9/9/9/9/9/3RK4 w", true},      // red rook attacks the black king
      {"4k4/9/9/9/9/9/9/9/9/3rK4 b", true},      // black rook attacks the red king
      {"4k4/9/9/9/4C4/9/9/4P4/9/4K4 w", false},  // cannon without a screen
      {"4k4/9/9/9/4C4/9/9/9/9/3K5 w", false},
      {"4k4/9/4p4/9/4C4/9/9/9/9/3K5 w", true},  // cannon over a screen
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fen);
    ASSERT_TRUE(SetupFen(logic, row.fen));
    EXPECT_EQ(logic.IsInCheck(), row.check);
  }
}

TEST(DravoLogicPerft, StartPositionCountsInBothBuilds) {
  // The totals belong to this class's own rules, which accept a move that leaves the own king
  // attacked, so they are not the counts of a strict xiangqi generator. A change to any piece rule
  // is likely to show here first.
  const uint64_t expected[] = {44, 1926, 80288};
  for (const Flavour* flavour : kBothFlavours) {
    SCOPED_TRACE(flavour->name);
    Dravo_Logic logic(*flavour);
    // The three depths run on the same board, so a move not fully taken back at one depth would
    // also spoil the count of the next.
    for (int depth = 1; depth <= 3; ++depth) {
      EXPECT_EQ(Perft(logic, depth), expected[depth - 1]) << "depth " << depth;
    }
    Dravo_Logic fresh(*flavour);
    EXPECT_EQ(Take(logic), Take(fresh));  // perft leaves the position as it was
  }
}

// Follows one capture through board, position tables, turn and move list, then checks that undo
// reverses all of them.
TEST(DravoLogicMoves, CaptureIsUndoneOnBoardAndTables) {
  for (const Flavour* flavour : kBothFlavours) {
    SCOPED_TRACE(flavour->name);
    Dravo_Logic logic(*flavour);
    const Snapshot before = Take(logic);
    ASSERT_TRUE(Valid(logic, "h2h9"));  // red cannon takes the knight over the black cannon
    EXPECT_EQ(Make(logic, "h2h9"), 0);
    EXPECT_FALSE(logic.IsRedToMove());
    EXPECT_EQ(logic.GetPieceType(7, 0), 2);
    // The captured piece loses its column to the marker 255, while the capturing cannon's entry
    // below moves to the square it took.
    EXPECT_EQ(logic.m_PosX[16 + 10], dravo_piece::kCaptured);  // black knight 10
    EXPECT_EQ(logic.m_PosX[6], 7);                             // red cannon 6
    EXPECT_EQ(logic.m_PosY[6], 0);
    int fx, fy, tx, ty;
    ASSERT_TRUE(logic.GetLastMove(fx, fy, tx, ty));
    EXPECT_EQ((std::vector<int>{fx, fy, tx, ty}), (std::vector<int>{7, 7, 7, 0}));
    XqMoveRecord last;
    ASSERT_TRUE(logic.m_MoveList.Get(0, last));
    // The record holds the full code, 64 + 10 = 74, not just the kind. With the table entry
    // overwritten, this is what still tells which of black's two knights was taken.
    EXPECT_EQ(last.captured, dravo_piece::kBlackBase + 10);
    ASSERT_TRUE(logic.UndoMove(false));
    EXPECT_EQ(Take(logic), before);
    // Only one move was made, so the second undo finds an empty list. It must report that and
    // leave the position alone, as the last comparison checks.
    EXPECT_FALSE(logic.UndoMove(false));
    EXPECT_FALSE(logic.GetLastMove(fx, fy, tx, ty));
    EXPECT_EQ(Take(logic), before);
  }
}

// In dravo-hall a result of 1 (general taken) or 2 (kings facing) leaves the turn with the mover;
// dravo-pellum answers 0 to the same moves and passes it on. In the first row the rook leaves the
// e-file and uncovers the kings, while in the last it stays between them.
TEST(DravoLogicMoves, FacingKingsKeepTheTurnOnlyInHall) {
  struct Row {
    const Flavour* flavour;
    const char* fen;
    const char* move;
    int result;
    bool redStillToMove;
  } rows[] = {
      {&kHallFlavour, "4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1a1", 2, true},  // kings face
      {&kPellumFlavour, "4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1a1", 0, false},
      {&kHallFlavour, "k8/9/9/9/9/9/9/9/9/R3K4 w", "a0a9", 1, true},  // general taken
      {&kPellumFlavour, "k8/9/9/9/9/9/9/9/9/R3K4 w", "a0a9", 0, false},
      {&kHallFlavour, "4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1e2", 0, false},  // still covered
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.flavour->name) + " " + row.fen + " " + row.move);
    Dravo_Logic logic(*row.flavour);
    ASSERT_TRUE(SetupFen(logic, row.fen));
    const Snapshot before = Take(logic);
    EXPECT_EQ(Make(logic, row.move), row.result);
    EXPECT_EQ(logic.IsRedToMove(), row.redStillToMove);
    // Taken between move and undo, because the side expected after the undo is worked out from it.
    const uint8_t sideAfterMove = logic.m_Side;
    // Succeeds for nonzero results too: such a move is on the board and in the list like any
    // other, and whoever refuses it has to take it back.
    ASSERT_TRUE(logic.UndoMove(true));
    const Snapshot after = Take(logic);
    EXPECT_EQ(after.board, before.board);
    EXPECT_EQ(after.posX, before.posX);
    EXPECT_EQ(after.posY, before.posY);
    // dravo-hall keeps the side on request (so a refused facing move restores it exactly);
    // dravo-pellum always passes the turn back.
    EXPECT_EQ(after.side, row.flavour->IsHall() ? sideAfterMove : 1 - sideAfterMove);
    // With a nonzero result the turn never passed, so keeping the side gives back the exact
    // position. After e1e2 in dravo-hall it would not: the byte went from 0 to 1 and stays 1
    // through the undo, so the full comparison is limited to these rows.
    if (row.result != 0) {
      EXPECT_EQ(after, before);
    }
  }
}

// In this build red's byte is 1 and black's is 0, and the same byte indexes the clocks. Red's move
// hands the turn to black, so black's step is refilled from 3 to the full 30.
TEST(DravoLogicMoves, PellumRestartsTheNextMoversStep) {
  Dravo_Logic logic(kPellumFlavour);
  // The limits are set before `Reset`, and red's game time then reads the full 600 further down.
  logic.m_StepTime = 30;
  logic.m_GameTime = 600;
  logic.Reset();
  logic.m_StepLeft[0] = 3;  // black's clock (byte 0) ran down
  Make(logic, "h2e2");
  EXPECT_EQ(logic.m_StepLeft[0], 30u);
  EXPECT_EQ(logic.m_GameLeft[1], 600u);
  // `m_Side` is black's byte by now, so the tick takes one second from the step just refilled, 30
  // to 29.
  logic.TickClock(logic.m_Side);
  EXPECT_EQ(logic.m_StepLeft[0], 29u);
}

// The result 0 is also what an ordinary move returns, so it cannot show that a move was ignored.
// The snapshot does: board, turn and list must all be as before.
TEST(DravoLogicMoves, OffBoardAndEmptySquaresChangeNothing) {
  Dravo_Logic logic(kHallFlavour);
  const Snapshot before = Take(logic);
  EXPECT_EQ(logic.MakeMove(4, 5, 4, 4), 0);  // empty
  EXPECT_EQ(logic.MakeMove(15, 15, 0, 0), 0);
  EXPECT_EQ(logic.MakeMove(0, 9, 0, 12), 0);
  EXPECT_EQ(Take(logic), before);
}

// The list starts with room for 64 moves and gains 64 at a time, so 130 moves end at 3 * 64 = 192.
TEST(DravoLogicMoves, MoveListGrowsBy64AndReplaysAPrefix) {
  Dravo_Logic logic(kHallFlavour);
  EXPECT_EQ(logic.m_MoveList.GetCapacity(), 64u);
  // Four half-moves bring both rooks home, so the loop can run to any length. 130 is 32 rounds and
  // two moves, which leaves both rooks one step out.
  for (int i = 0; i < 130; ++i) {
    // Both sides shuttle a rook up and back.
    const char* moves[] = {"a0a1", "a9a8", "a1a0", "a8a9"};
    ASSERT_EQ(Make(logic, moves[i % 4]), 0);
  }
  EXPECT_EQ(logic.m_MoveList.GetCount(), 130u);
  EXPECT_EQ(logic.m_MoveList.GetCapacity(), 192u);

  Dravo_Logic replay(kHallFlavour);
  NotationList notation;
  // A prefix of three ends with red's second move, so black is to move, and the notation has
  // gained one entry for each move.
  replay.ReplayMoves(logic.m_MoveList, 3, &notation);
  EXPECT_EQ(replay.m_MoveList.GetCount(), 3u);
  EXPECT_EQ(notation.GetCount(), 3u);
  EXPECT_FALSE(replay.IsRedToMove());
  // `ReplayMoves` plays on from the position it finds, so the board has to go back to the start
  // before the second replay.
  replay.Reset();
  // A count beyond the list's length stops at its 130 moves, and the notation list may be absent.
  replay.ReplayMoves(logic.m_MoveList, 1000, nullptr);
  EXPECT_EQ(Take(replay), Take(logic));
  EXPECT_EQ(logic.m_MoveList.Realloc(192), E_FAIL_CODE);  // same size refused
}

// Each row sets the clocks of one side, ticks once and compares. In dravo-hall's first row the
// step goes from 5 to 4 and the read time is cleared from 7 to 0; with 601 seconds used against
// 600 the step is cleared from 9 and the read time goes from 3 to 2. Counters at 0 must stay
// there, since an unsigned 0 minus 1 would become 4294967295.
TEST(DravoLogicClock, TicksCountDownAndNeverWrap) {
  struct Row {
    const Flavour* flavour;
    int side;
    // The first line of numbers is the state before the tick, the second the state after it, in
    // the same order except that the used time is only an expectation.
    uint32_t step, read, usedAtMove, gameLeft;
    uint32_t wantStep, wantRead, wantUsed, wantGameLeft;
  } rows[] = {
      // dravo-hall: game time 600; the read phase starts once a move report showed it used up.
      {&kHallFlavour, 0, 5, 7, 0, 0, 4, 0, 1, 0},
      {&kHallFlavour, 1, 0, 0, 600, 0, 0, 0, 1, 0},
      {&kHallFlavour, 1, 9, 3, 601, 0, 0, 2, 1, 0},
      {&kHallFlavour, 0, 9, 0, 601, 0, 0, 0, 1, 0},
      {&kHallFlavour, 2, 5, 5, 0, 0, 5, 5, 0, 0},  // no such side: ignored
      // dravo-pellum: the step first, then the game time.
      {&kPellumFlavour, 1, 2, 0, 0, 10, 1, 0, 0, 10},
      {&kPellumFlavour, 0, 0, 0, 0, 10, 0, 0, 0, 9},
      {&kPellumFlavour, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {&kPellumFlavour, -1, 2, 0, 0, 10, 2, 0, 0, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.flavour->name) + " side " + std::to_string(row.side));
    Dravo_Logic logic(*row.flavour);
    logic.m_GameTime = 600;
    // Sides 2 and -1 have no clock, so their rows fill and watch entry 0 to show that the tick
    // left it alone.
    const int s = row.side == 1 ? 1 : 0;
    logic.m_StepLeft[s] = row.step;
    logic.m_ReadLeft[s] = row.read;
    logic.m_UsedAtMove[s] = row.usedAtMove;
    logic.m_GameLeft[s] = row.gameLeft;
    logic.TickClock(row.side);
    EXPECT_EQ(logic.m_StepLeft[s], row.wantStep);
    EXPECT_EQ(logic.m_ReadLeft[s], row.wantRead);
    EXPECT_EQ(logic.m_UsedTime[s], row.wantUsed);
    EXPECT_EQ(logic.m_GameLeft[s], row.wantGameLeft);
  }
}

// Plays whole recorded games through both builds. Each move must belong to the side to move, pass
// the piece rules and give the result 0. The test is skipped, not failed, when the collection is
// not installed.
TEST(DravoLogicMasterGames, EveryMoveIsAcceptedAndTheRecordReadsBack) {
  auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  if (!games) GTEST_SKIP() << "master games not found at " << testsupport::MasterGamesPath();
  // The process id in the name keeps test runs at the same time from writing over each other's
  // record.
  const auto dir =
      std::filesystem::temp_directory_path() / ("hallclient-master-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "game.xq").string();
  for (const Flavour* flavour : kBothFlavours) {
    SCOPED_TRACE(flavour->name);
    Dravo_Logic logic(*flavour);
    size_t moves = 0;
    for (size_t g = 0; g < games->size(); ++g) {
      const auto& game = (*games)[g];
      logic.Reset();
      for (size_t i = 0; i < game.moves.size(); ++i) {
        const auto& m = game.moves[i];
        const int type = logic.GetPieceType(m.fromCol, m.fromRow);
        // The sign of the type is the colour, so this ties the turn kept by the board to the order
        // of moves in the game. It stops at the first mismatch, because later moves would be
        // played on a wrong position.
        ASSERT_TRUE(logic.IsRedToMove() ? type > 0 : type < 0)
            << "game " << g << " move " << i << " " << game.moveTexts[i];
        ASSERT_TRUE(logic.IsValidMove(m.fromCol, m.fromRow, m.toCol, m.toRow))
            << "game " << g << " move " << i << " " << game.moveTexts[i];
        ASSERT_EQ(logic.MakeMove(m.fromCol, m.fromRow, m.toCol, m.toRow), 0);
        ++moves;
      }
      if (!flavour->IsHall()) continue;  // only dravo-hall reads records back
      ASSERT_TRUE(Dravo_Logic::SaveRecord(path, logic.m_MoveList));
      // A new list for each game, so what is compared can only have come from the file just
      // written.
      VArray<XqMoveRecord> loaded;
      ASSERT_TRUE(Dravo_Logic::LoadRecord(path, loaded));
      ASSERT_EQ(loaded.Snapshot(), logic.m_MoveList.Snapshot()) << "game " << g;
    }
    // Guards against passing on nothing: a loader that returned games with few or no moves would
    // satisfy the checks inside the loops.
    EXPECT_GT(moves, 50000u);
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(games->size(), 1125u);
}

}  // namespace

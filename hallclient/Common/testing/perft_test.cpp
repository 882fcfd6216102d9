// The fast move finder of the perft walker against IsValidMove asked about every square, and
// the walker's counts against MakeMove and UndoMove of the rules state itself.
#include "hallclient/Common/testing/perft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "hallclient/Common/flavour.h"
#include "hallclient/Common/testing/setup_position.h"

namespace {

using hallclient::testing::Move;

bool Less(const Move& a, const Move& b) {
  return std::tie(a.fromY, a.fromX, a.toY, a.toX) < std::tie(b.fromY, b.fromX, b.toY, b.toX);
}

std::vector<Move> Sorted(std::vector<Move> moves) {
  std::sort(moves.begin(), moves.end(), Less);
  return moves;
}

// Positions where screens, blocked legs and eyes, palaces, the river and facing kings matter,
// and every position one ply below each.
TEST(HallPerft, FinderMatchesIsValidMoveEverywhere) {
  const char* fens[] = {
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
      "4k4/9/9/9/4R4/9/9/9/9/4K4 w",                // rook between the kings
      "3k5/9/9/9/9/9/9/9/9/4K4 w",                  // a king may not step onto the open file
      "4k4/9/9/9/9/9/9/9/9/4K4 w",                  // kings facing
      "3ak4/4a4/9/9/2n1c4/9/4p4/9/4A4/3K5 b",       // black pieces around the red palace
      "r1c1k4/9/9/2C6/c8/9/9/C1p6/9/R2K5 w",        // cannons with zero, one and two screens
      "2bak4/4a4/4b4/9/9/9/9/4B4/4A4/2BK5 w",       // elephants and advisors
      "4k4/9/9/2P1p1P2/3p1P3/p1P3p1P/9/9/9/4K4 b",  // pawns before and across the river
      "4k4/9/9/9/9/9/9/1n1n5/P1N6/N2K5 w",          // knights with blocked legs
  };
  for (const hallclient::Flavour* flavour :
       {&hallclient::kHallFlavour, &hallclient::kPellumFlavour}) {
    for (const char* fen : fens) {
      SCOPED_TRACE(std::string(flavour->name) + " " + fen);
      Dravo_Logic root(*flavour);
      ASSERT_TRUE(hallclient::testing::SetupFen(root, fen));
      std::vector<Move> rootMoves, fast, scan;
      hallclient::testing::GenerateMovesByScan(root, rootMoves);
      ASSERT_FALSE(rootMoves.empty());
      hallclient::testing::GenerateMoves(root, fast);
      EXPECT_EQ(Sorted(fast), Sorted(rootMoves));
      const bool red = root.IsRedToMove();
      for (const Move& m : rootMoves) {
        root.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
        root.SetRedToMove(!red);
        hallclient::testing::GenerateMoves(root, fast);
        hallclient::testing::GenerateMovesByScan(root, scan);
        EXPECT_EQ(Sorted(fast), Sorted(scan)) << "after " << m.fromX << m.fromY << m.toX << m.toY;
        root.UndoMove(false);
        root.SetRedToMove(red);
      }
    }
  }
}

// Counted through MakeMove and UndoMove of the rules state (move list, facing results), two
// plies below positions with captures and facing kings.
TEST(HallPerft, WalkerAgreesWithMakeMove) {
  const char* fens[] = {
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
      "3ak4/4a4/9/9/2n1c4/9/4p4/9/4A4/3K5 b",
      "4k4/9/9/9/4R4/9/9/9/9/4K4 w",
  };
  for (const char* fen : fens) {
    SCOPED_TRACE(fen);
    Dravo_Logic logic(hallclient::kHallFlavour);
    ASSERT_TRUE(hallclient::testing::SetupFen(logic, fen));
    const bool red = logic.IsRedToMove();
    std::vector<Move> first, second;
    hallclient::testing::GenerateMovesByScan(logic, first);
    uint64_t leaves = 0;
    for (const Move& m : first) {
      logic.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
      logic.SetRedToMove(!red);
      hallclient::testing::GenerateMovesByScan(logic, second);
      leaves += second.size();
      logic.UndoMove(true);
      logic.SetRedToMove(red);
    }
    EXPECT_EQ(hallclient::testing::Perft(logic, 2), leaves);
    EXPECT_EQ(logic.m_MoveList.GetCount(), 0u);
  }
}

}  // namespace

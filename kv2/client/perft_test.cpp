// Move counts from the start position under the kv2 rules, and the fast move finder against
// CheckMove asked about every pair of squares.
#include <gtest/gtest.h>

#include <algorithm>

#include "kv2/client/board_model.h"
#include "kv2/client/testing/board_setup.h"
#include "kv2/client/testing/fake_tick.h"
#include "kv2/client/testing/perft.h"
#include "testsupport/position.h"

namespace {

using kv2::testing::Move;

bool Less(const Move& a, const Move& b) {
  return std::tie(a.fromRow, a.fromCol, a.toRow, a.toCol) <
         std::tie(b.fromRow, b.fromCol, b.toRow, b.toCol);
}

TEST(Perft, StartPositionCounts) {
  kv2::testing::FakeTick tick;
  CBoardModel model;
  model.NewGame(SIDE_RED, 600, 60, 30);
  const uint64_t expected[] = {1, 44, 1926, 80288};
  for (int depth = 0; depth <= 3; ++depth) {
    EXPECT_EQ(kv2::testing::Perft(model, depth), expected[depth]) << "depth " << depth;
  }
  EXPECT_EQ(kv2::testing::ToPosition(model).cells, testsupport::Position::Start().cells);
}

// Two plies through MakeMove itself (records, clocks, check marks) give the same count.
TEST(Perft, MakeMoveAgreesAtDepthTwo) {
  kv2::testing::FakeTick tick;
  CBoardModel root;
  root.NewGame(SIDE_RED, 600, 60, 30);
  std::vector<Move> first, second;
  kv2::testing::GenerateMovesByScan(root, first);
  uint64_t leaves = 0;
  for (const Move& m : first) {
    CBoardModel child;
    child.CopyAll(root);
    ASSERT_GE(child.MakeMove(m.fromRow, m.fromCol, m.toRow, m.toCol), 0);
    kv2::testing::GenerateMovesByScan(child, second);
    leaves += second.size();
  }
  EXPECT_EQ(leaves, 1926u);
}

// Positions where the facing test, the flying capture and general captures matter.
TEST(Perft, FinderMatchesCheckMoveEverywhere) {
  const char* fens[] = {
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
      "4k4/9/9/9/4R4/9/9/9/9/4K4 w",           // chariot pinned between the generals
      "3k5/9/9/9/9/9/9/9/9/4K4 w",             // a general may not step onto the open file
      "4k4/9/9/9/9/9/9/9/9/4K4 w",             // generals already facing: flying capture
      "3ak4/4a4/9/9/2n1c4/9/4p4/9/4A4/3K5 b",  // black pieces around the red palace
      "r3k4/9/9/9/9/9/9/9/9/R2K5 w",           // chariots on open files
      "2bak4/4a4/4b4/9/9/9/9/4B4/4A4/2BK5 w",  // elephants and advisors
  };
  for (const char* fen : fens) {
    auto position = testsupport::ParseFen(fen);
    ASSERT_TRUE(position) << fen;
    CBoardModel root;
    std::string error;
    ASSERT_TRUE(kv2::testing::SetupPosition(root, *position, error)) << error;
    // The position and every position one ply below it.
    std::vector<Move> rootMoves;
    kv2::testing::GenerateMovesByScan(root, rootMoves);
    std::vector<CBoardModel> nodes{root};
    for (const Move& m : rootMoves) {
      CBoardModel child;
      child.CopyAll(root);
      child.MakeMove(m.fromRow, m.fromCol, m.toRow, m.toCol);
      nodes.push_back(child);
    }
    for (const CBoardModel& node : nodes) {
      std::vector<Move> fast, scan;
      kv2::testing::GenerateMoves(node, fast);
      kv2::testing::GenerateMovesByScan(node, scan);
      std::sort(fast.begin(), fast.end(), Less);
      EXPECT_EQ(fast, scan) << fen;
    }
  }
}

}  // namespace

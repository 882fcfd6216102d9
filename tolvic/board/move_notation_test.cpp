// The Chinese notation of moves, which must read the same whichever side is at the bottom.
#include <gtest/gtest.h>

#include "tolvic/board/testing/board_setup.h"
#include "tolvic/board/testing/recorders.h"

namespace tolvic {
namespace {

using testing::SetupBoard;
using testing::ToScreen;
using testing::Utf8;

struct NotationCase {
  const char* what;
  const char* fen;
  const char* move;
  const char* notation;
};

const NotationCase kCases[] = {
    {"cannon to the centre", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
     "h2e2", "炮二平五"},
    {"black horse from the left", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
     "b9c7", "马2进3"},
    {"black horse from the right", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
     "h9g7", "马8进7"},
    {"red horse retreats", "3k5/9/9/9/9/9/9/6N2/9/4K4 w", "g2h0", "马三退二"},
    {"red advisor", "5k3/9/9/9/9/9/9/9/9/3AK4 w", "d0e1", "仕六进五"},
    {"black elephant retreats", "4k4/9/4b4/9/9/9/9/9/9/4K4 b", "e7g9", "象5退7"},
    {"red rook across the whole board", "4k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a9", "车九进九"},
    {"black rook across the whole board", "r3k4/9/9/9/9/9/9/9/9/3K5 b", "a9a0", "车1进9"},
    {"red front rook", "3k5/9/9/4R4/9/9/4R4/9/9/5K3 w", "e6e8", "前车进二"},
    {"red rear rook", "3k5/9/9/4R4/9/9/4R4/9/9/5K3 w", "e3d3", "后车平六"},
    {"black front rook", "3k5/9/9/4r4/9/9/4r4/9/9/5K3 b", "e3e2", "前车进1"},
    {"black rear rook", "3k5/9/9/4r4/9/9/4r4/9/9/5K3 b", "e6f6", "后车平6"},
    {"front of three pawns", "3k5/9/9/4P4/4P4/4P4/9/9/9/3K5 w", "e6d6", "前兵平六"},
    {"middle of three pawns", "3k5/9/9/4P4/4P4/4P4/9/9/9/3K5 w", "e5d5", "后兵平六"},
    {"middle of three black pawns", "3k5/9/9/9/4p4/4p4/4p4/9/9/5K3 b", "e4f4", "后卒平6"},
    {"red pawn across the river", "4k4/9/9/9/2P6/9/9/9/9/3K5 w", "c5d5", "兵七平六"},
    {"black king", "4k4/9/9/9/9/9/9/9/9/3K5 b", "e9e8", "将5进1"},
};

TEST(MoveNotation, SameTextWithEitherSideAtTheBottom) {
  for (const auto& c : kCases) {
    for (int own = 0; own < 2; ++own) {
      CBoardCore board;
      SetupBoard(board, c.fen, own);
      auto m = ToScreen(board, c.move);
      std::string out;
      ASSERT_EQ(board.FormatMove(m.fromFile, m.fromRank, m.toFile, m.toRank, out), 1) << c.what;
      EXPECT_EQ(Utf8(out), c.notation) << c.what << " (own side " << own << ")";
    }
  }
}

TEST(MoveNotation, RefusesEmptySourceAndOffBoard) {
  CBoardCore board;
  board.Reset();
  std::string out = "stale";
  EXPECT_EQ(board.FormatMove(4, 4, 4, 5, out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(board.FormatMove(9, 9, 4, 5, out), 0);
  EXPECT_EQ(board.FormatMove(0, 9, 0, 10, out), 0);
}

TEST(MoveNotation, MoveLinesNumberTheMovesPerSide) {
  CBoardCore board;
  testing::RecordingOwner owner;
  board.SetOwner(&owner);
  board.Reset();
  ASSERT_EQ(testing::PlayLocal(board, {"h2e2", "h9g7", "h0g2"}), 3);
  ASSERT_EQ(owner.lines.size(), 3u);
  EXPECT_EQ(owner.lines[0], "红  1:炮二平五");
  EXPECT_EQ(owner.lines[1], "黑  1:马8进7");
  EXPECT_EQ(owner.lines[2], "红  2:马二进三");
}

}  // namespace
}  // namespace tolvic

// Legality of single moves on small positions, each judged with red and with black at the
// bottom of the screen: the screen orientation must not change a rule.
#include <gtest/gtest.h>

#include "tolvic/board/piece_rules.h"
#include "tolvic/board/testing/board_setup.h"
#include "tolvic/board/testing/perft.h"
#include "tolvic/board/testing/recorders.h"

namespace tolvic {
namespace {

using testing::SetupBoard;
using testing::ToScreen;

struct MoveCase {
  const char* what;
  const char* fen;
  const char* move;
  int legal;
};

const MoveCase kMoveCases[] = {
    {"horse leg blocked upwards", "5k3/9/9/9/9/9/9/9/4P4/3KN4 w", "e0d2", 0},
    {"horse leg free sideways", "5k3/9/9/9/9/9/9/9/4P4/3KN4 w", "e0g1", 1},
    {"horse leg blocked by own king", "5k3/9/9/9/9/9/9/9/4P4/3KN4 w", "e0c1", 0},
    {"elephant to its own half", "5k3/9/9/9/9/2B6/9/9/9/4K4 w", "c4a2", 1},
    {"elephant across the river", "5k3/9/9/9/9/2B6/9/9/9/4K4 w", "c4e6", 0},
    {"elephant eye blocked", "5k3/9/9/9/9/2B6/3P5/9/9/4K4 w", "c4e2", 0},
    {"black elephant across the river", "4k4/9/9/9/2b6/9/9/9/9/3K5 b", "c5e3", 0},
    {"black elephant at home", "4k4/9/9/9/2b6/9/9/9/9/3K5 b", "c5a7", 1},
    {"advisor inside the palace", "5k3/9/9/9/9/9/9/9/9/3AK4 w", "d0e1", 1},
    {"advisor leaving the palace", "5k3/9/9/9/9/9/9/9/4P4/3AK4 w", "d0c1", 0},
    {"black advisor leaving the palace", "3ak4/9/9/9/9/9/9/9/9/5K3 b", "d9c8", 0},
    {"king leaving the palace", "5k3/9/9/9/9/9/9/9/9/3K5 w", "d0c0", 0},
    {"king one step forward", "5k3/9/9/9/9/9/9/9/9/3K5 w", "d0d1", 1},
    {"king two steps", "5k3/9/9/9/9/9/9/9/9/3K5 w", "d0d2", 0},
    {"cannon captures over one screen", "r4k3/9/9/9/P8/9/9/9/9/C3K4 w", "a0a9", 1},
    {"cannon captures without a screen", "r4k3/9/9/9/9/9/9/9/9/C3K4 w", "a0a9", 0},
    {"cannon captures over two screens", "r4k3/9/9/p8/P8/9/9/9/9/C3K4 w", "a0a9", 0},
    {"cannon moves over a screen", "r4k3/9/9/9/P8/9/9/9/9/C3K4 w", "a0a7", 0},
    {"cannon moves up to a screen", "r4k3/9/9/9/P8/9/9/9/9/C3K4 w", "a0a4", 1},
    {"rook blocked", "r4k3/9/9/9/P8/9/9/9/9/R3K4 w", "a0a9", 0},
    {"rook captures along the file", "r4k3/9/9/9/9/9/9/9/9/R3K4 w", "a0a9", 1},
    {"rook takes its own piece", "5k3/9/9/9/9/9/9/9/9/R2PK4 w", "a0d0", 0},
    {"pawn forward before the river", "5k3/9/9/9/9/9/4P4/9/9/3K5 w", "e3e4", 1},
    {"pawn sideways before the river", "5k3/9/9/9/9/9/4P4/9/9/3K5 w", "e3d3", 0},
    {"pawn sideways across the river", "5k3/9/9/9/4P4/9/9/9/9/3K5 w", "e5d5", 1},
    {"pawn backwards", "5k3/9/9/9/4P4/9/9/9/9/3K5 w", "e5e4", 0},
    {"black pawn sideways across the river", "5k3/9/9/9/9/4p4/9/9/9/3K5 b", "e4d4", 1},
    {"black pawn backwards", "5k3/9/9/9/9/4p4/9/9/9/3K5 b", "e4e5", 0},
    {"blocker leaves the file between the kings", "4k4/9/9/9/4R4/9/9/9/9/4K4 w", "e5a5", 0},
    {"blocker stays on the file between the kings", "4k4/9/9/9/4R4/9/9/9/9/4K4 w", "e5e7", 1},
    {"king steps onto the open file of the other king", "4k4/9/9/9/9/9/9/9/9/3K5 w", "d0e0", 0},
    {"king flies to take the other king", "4k4/9/9/9/9/9/9/9/9/4K4 w", "e0e9", 1},
    {"move that leaves the king in check", "4k4/9/9/9/9/9/9/9/4r4/3RK4 w", "d0d5", 0},
    {"wrong side to move", "5k3/9/9/9/9/9/9/9/9/R2K5 b", "a0a5", 0},
};

TEST(PieceRules, MovesAreJudgedAlikeInBothOrientations) {
  for (const auto& c : kMoveCases) {
    for (int own = 0; own < 2; ++own) {
      CBoardCore board;
      SetupBoard(board, c.fen, own);
      auto m = ToScreen(board, c.move);
      EXPECT_EQ(board.CheckMove(m.fromFile, m.fromRank, m.toFile, m.toRank, 0, 0), c.legal)
          << c.what << " (" << c.move << ", own side " << own << ")";
    }
  }
}

TEST(PieceRules, SelfCheckIsExplainedToThePlayer) {
  CBoardCore board;
  testing::ScriptedPrompts prompts;
  board.SetPrompts(&prompts);
  SetupBoard(board, "4k4/9/9/9/4R4/9/9/9/9/4K4 w", 0);
  auto m = ToScreen(board, "e5a5");
  EXPECT_EQ(board.CheckMove(m.fromFile, m.fromRank, m.toFile, m.toRank, 0, 0), 0);
  EXPECT_TRUE(prompts.boxes.empty());
  EXPECT_EQ(board.CheckMove(m.fromFile, m.fromRank, m.toFile, m.toRank, 0, 1), 0);
  EXPECT_EQ(prompts.boxes, std::vector<std::string>{"注意|不能走这步,否则就输了"});
  EXPECT_EQ(prompts.icons, std::vector<unsigned>{kIconExclamation});
  EXPECT_TRUE(board.m_History.empty());
}

TEST(PieceRules, RulesRefuseBadArgumentsAndTheSameSquare) {
  BoardSquares board;
  board.fill(kEmpty);
  board[SquareIndex(4, 4)] = 0;
  for (int kind = 0; kind < 7; ++kind) {
    EXPECT_EQ(CheckKindRule(kind, board, 0, 0, 4, 4, 4, 4), 0) << "kind " << kind;
    EXPECT_EQ(CheckKindRule(kind, board, 0, 0, 4, 4, 9, 4), 0) << "kind " << kind;
    EXPECT_EQ(CheckKindRule(kind, board, 0, 0, -1, 4, 4, 4), 0) << "kind " << kind;
    EXPECT_EQ(CheckKindRule(kind, board, 0, 14, 4, 4, 4, 3), 0) << "kind " << kind;
  }
  // A rook on an empty file and rank moves anywhere along them.
  EXPECT_EQ(CheckRook(board, 0, 0, 4, 4, 4, 0), 1);
  EXPECT_EQ(CheckRook(board, 0, 0, 4, 4, 0, 4), 1);
}

TEST(PieceRules, CheckNeedsTheKing) {
  CBoardCore board;
  SetupBoard(board, "9/9/9/9/9/9/9/9/9/R2K5 w", 0);  // no black king
  EXPECT_EQ(board.IsInCheck(board.m_Board, 0), 0);
  SetupBoard(board, "R4k3/9/9/9/9/9/9/9/9/3K5 w", 0);
  EXPECT_EQ(board.IsInCheck(board.m_Board, 0), 1);
  EXPECT_EQ(board.IsInCheck(board.m_Board, 1), 0);
}

TEST(Perft, StartPositionInBothOrientations) {
  const uint64_t expected[] = {44, 1920, 79666};
  for (int own = 0; own < 2; ++own) {
    CBoardCore board;
    board.m_OwnSide = own;
    board.Reset();
    for (int depth = 1; depth <= 3; ++depth) {
      EXPECT_EQ(testing::Perft(board, depth), expected[depth - 1]) << "depth " << depth << " own " << own;
    }
    EXPECT_TRUE(board.m_History.empty());
  }
}

TEST(Mate, OwnSideWithoutAMove) {
  struct Case {
    const char* what;
    const char* fen;
    int mated;
  };
  const Case cases[] = {
      {"two rooks on the king's ranks", "3k5/9/9/9/9/9/9/9/r8/r3K4 w", 1},
      {"the horse takes the checking rook", "5k3/9/9/9/9/9/9/1N7/r8/r3K4 w", 0},
      {"not in check but no move", "3k5/9/9/9/9/9/9/9/3r1r3/4K4 w", 1},
  };
  for (const auto& c : cases) {
    CBoardCore board;
    SetupBoard(board, c.fen, 0);
    EXPECT_EQ(board.IsMated(), c.mated) << c.what;
  }
}

}  // namespace
}  // namespace tolvic

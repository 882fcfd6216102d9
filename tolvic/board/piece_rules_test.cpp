// Legality of single moves on small positions, each judged with red and with black at the
// bottom of the screen: the screen orientation must not change a rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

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
    {"advisor frees a horse's leg next to the king", "3k5/9/9/9/9/9/9/9/5An2/4K4 w", "f1e2", 0},
    {"pawn frees a horse's leg next to the king", "3k5/9/9/9/9/9/9/9/5Pn2/4K4 w", "f1f2", 0},
    {"rook becomes a cannon's screen", "3k5/9/4c4/9/9/9/R8/9/9/4K4 w", "a3e3", 0},
    {"rook stays off the cannon's file", "3k5/9/4c4/9/9/9/R8/9/9/4K4 w", "a3d3", 1},
    {"capture on the cannon's file keeps its screen", "3k5/9/4c4/9/4p4/4R4/9/9/9/4K4 w", "e4e5", 0},
    {"king in check must answer it", "3k5/9/9/9/9/9/9/9/5R3/4K2r1 w", "f1f5", 0},
    {"rook answers the check", "3k5/9/9/9/9/9/9/9/5R3/4K2r1 w", "f1f0", 1},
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
      EXPECT_EQ(testing::Perft(board, depth), expected[depth - 1])
          << "depth " << depth << " own " << own;
    }
    EXPECT_TRUE(board.m_History.empty());
  }
}

// Positions where screens, legs, eyes, palaces and facing kings matter, in both orientations,
// and every position one ply below each.
TEST(Perft, FinderMatchesCheckMoveEverywhere) {
  const char* fens[] = {
      "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
      "4k4/9/9/9/4R4/9/9/9/9/4K4 w",
      "4k4/9/9/9/9/9/9/9/9/4K4 w",
      "3ak4/4a4/9/9/2n1c4/9/4p4/9/4A4/3K5 b",
      "r1c1k4/9/9/2C6/c8/9/9/C1p6/9/R2K5 w",
      "2bak4/4a4/4b4/9/9/9/9/4B4/4A4/2BK5 w",
      "4k4/9/9/2P1p1P2/3p1P3/p1P3p1P/9/9/9/4K4 b",
      "3k5/9/9/9/9/9/9/9/5An2/4K4 w",
  };
  auto sorted = [](std::vector<testing::Move> moves) {
    std::sort(moves.begin(), moves.end(), [](const testing::Move& a, const testing::Move& b) {
      return std::tie(a.fromFile, a.fromRank, a.toFile, a.toRank) <
             std::tie(b.fromFile, b.fromRank, b.toFile, b.toRank);
    });
    return moves;
  };
  for (int own = 0; own < 2; ++own) {
    for (const char* fen : fens) {
      SCOPED_TRACE(std::string(fen) + " own " + std::to_string(own));
      CBoardCore board;
      SetupBoard(board, fen, own);
      std::vector<testing::Move> rootMoves, fast, scan;
      testing::GenerateMovesByScan(board, rootMoves);
      ASSERT_FALSE(rootMoves.empty());
      testing::GenerateMoves(board, fast);
      EXPECT_EQ(sorted(fast), rootMoves);
      const BoardSquares root = board.m_Board;
      for (const auto& m : rootMoves) {
        board.MovePiece(m.fromFile, m.fromRank, m.toFile, m.toRank);
        board.ToggleSide();
        testing::GenerateMoves(board, fast);
        testing::GenerateMovesByScan(board, scan);
        EXPECT_EQ(sorted(fast), scan);
        board.ToggleSide();
        board.m_Board = root;
      }
    }
  }
}

// The move test keeps what it found out about a position (the kings, whether one is
// attacked) only while the board is that position: owners write squares directly.
TEST(PieceRules, MoveTestFollowsSquaresWrittenDirectly) {
  for (int own = 0; own < 2; ++own) {
    CBoardCore board;
    SetupBoard(board, "3k5/9/9/9/9/9/9/9/R8/4K4 w", own);
    const auto rookUp = ToScreen(board, "a1a5");
    ASSERT_EQ(board.CheckMove(rookUp.fromFile, rookUp.fromRank, rookUp.toFile, rookUp.toRank, 0, 0),
              1);
    // A black rook appears beside the red king: the same move now leaves it in check.
    const auto beside = ToScreen(board, 9, 6);  // g0
    board.m_Board[SquareIndex(beside.file, beside.rank)] = 7;
    EXPECT_EQ(board.CheckMove(rookUp.fromFile, rookUp.fromRank, rookUp.toFile, rookUp.toRank, 0, 0),
              0)
        << "own side " << own;
    // The king is carried to f1 by hand: out of the rook's rank, the move is legal again.
    const auto e0 = ToScreen(board, 9, 4), f1 = ToScreen(board, 8, 5);
    board.m_Board[SquareIndex(e0.file, e0.rank)] = kEmpty;
    board.m_Board[SquareIndex(f1.file, f1.rank)] = kRedKing;
    const auto rookOver = ToScreen(board, "a1b1");
    EXPECT_EQ(board.CheckMove(rookOver.fromFile, rookOver.fromRank, rookOver.toFile,
                              rookOver.toRank, 0, 0),
              1)
        << "own side " << own;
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

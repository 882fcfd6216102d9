// The end's own board tells check after a move: a rook with a free line, a cannon over one
// screen, a knight whose leg is free, a pawn in front; taking back restores the board. The
// board plays whatever it is given, so pieces are put where each case needs them.
#include "hosts/hall/server/end_board.h"

#include <gtest/gtest.h>

#include "hosts/hall/server/testing/end_table.h"

namespace kerrow25::server {
namespace {

using testing::M;

TEST(EndBoard, CheckAfterAMove) {
  struct Case {
    const char* what;
    std::vector<const char*> moves;
    bool blackInCheck;
  } cases[] = {
      {"the opening", {}, false},
      {"central cannon behind two pawns", {"h2e2"}, false},
      {"cannon over one screen", {"b2e4"}, true},
      {"cannon over none", {"b2e4", "e6f6"}, false},
      {"rook with a free file", {"a0e7"}, true},
      {"rook with its file blocked", {"a0e7", "d9e8"}, false},
      {"knight with a free leg", {"b0d7"}, true},
      {"knight with its leg blocked", {"b0d7", "d9d8"}, false},
      {"pawn in front of the king", {"a3e8"}, true},
      {"pawn diagonal to the king", {"a3d8"}, false},
  };
  for (const Case& c : cases) {
    EndBoard b;
    for (const char* m : c.moves) b.Apply(M(m));
    EXPECT_EQ(b.InCheck(table::Side::Black), c.blackInCheck) << c.what;
    EXPECT_FALSE(b.InCheck(table::Side::Red)) << c.what;
  }
}

TEST(EndBoard, TakingBackRestoresCapturesAndEmptyMoves) {
  EndBoard b;
  b.Apply(M("h2e2"));
  b.Apply(M("e5e5"));  // from an empty square: nothing moves, still a ply
  b.Apply(M("e2e6"));  // the cannon takes black's central pawn
  EXPECT_EQ(b.At(4, 3).kind, EndBoard::kCannon);
  ASSERT_TRUE(b.TakeBack(2));
  EXPECT_EQ(b.At(4, 3).kind, EndBoard::kPawn);
  EXPECT_EQ(b.At(4, 3).side, table::Side::Black);
  EXPECT_EQ(b.At(4, 7).kind, EndBoard::kCannon);
  EXPECT_FALSE(b.TakeBack(2));  // one ply left
  ASSERT_TRUE(b.TakeBack(1));
  EXPECT_EQ(b.At(7, 7).kind, EndBoard::kCannon);
}

}  // namespace
}  // namespace kerrow25::server

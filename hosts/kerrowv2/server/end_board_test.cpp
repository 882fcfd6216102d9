// The end's own board copy: the cells 309 and 210 carry, and the nine clocks.
#include "hosts/kerrowv2/server/end_board.h"

#include <gtest/gtest.h>

#include "hosts/kerrowv2/server/testing/end_table.h"

namespace kerrowv2::server {
namespace {

using testing::M;

// Takes ints so that the tables can hold plain numbers; the casts are needed because braces refuse
// narrowing a variable int to uint8_t.
game::Cell C(int row, int column, int side, int type) {
  return {static_cast<uint8_t>(row), static_cast<uint8_t>(column), static_cast<uint8_t>(side),
          static_cast<uint8_t>(type)};
}

TEST(EndBoard, CellsOfMovesAreThePieceAndWhatStoodOnTheTarget) {
  struct Case {
    const char* name;
    std::vector<const char*> before;
    const char* move;
    game::Cell from, to;
  };
  // A move names its column by letter, with a as 0, and its rank counted from red's side, so the
  // row is 9 minus the rank: h2e2 runs from row 7, column 7 to row 7, column 4.
  const Case cases[] = {
      {"red cannon to the centre", {}, "h2e2", C(7, 7, 1, 6), C(7, 4, 0, 0)},
      {"black horse", {"h2e2"}, "h9g7", C(0, 7, 2, 3), C(2, 6, 0, 0)},
      {"cannon takes the centre soldier", {"h2e2", "h9g7"}, "e2e6", C(7, 4, 1, 6), C(3, 4, 2, 7)},
      {"black general", {}, "e9e8", C(0, 4, 2, 1), C(1, 4, 0, 0)},
      {"red advisor", {}, "d0e1", C(9, 3, 1, 5), C(8, 4, 0, 0)},
      {"black elephant", {}, "c9e7", C(0, 2, 2, 4), C(2, 4, 0, 0)},
      {"red chariot", {}, "a0a1", C(9, 0, 1, 2), C(8, 0, 0, 0)},
      {"from an empty square", {}, "e4e5", C(5, 4, 0, 0), C(4, 4, 0, 0)},
  };
  for (const Case& c : cases) {
    EndBoard board;
    // The earlier moves come first because e2e6 finds the cannon on e2 only after h2e2.
    for (const char* m : c.before) board.Apply(M(m));
    const auto [from, to] = board.CellsOf(M(c.move));
    EXPECT_EQ(from, c.from) << c.name;
    EXPECT_EQ(to, c.to) << c.name;
  }
}

TEST(EndBoard, ReplayStartsOverAndMovesLeaveTheirSquareEmpty) {
  EndBoard board;
  board.Apply(M("h2e2"));
  board.Apply(M("h9g7"));
  EXPECT_EQ(board.At(7, 7), C(7, 7, 0, 0));
  EXPECT_EQ(board.At(7, 4), C(7, 4, 1, 6));
  const std::vector<table::Move> one = {M("h2e2")};
  // Replaying one move has to forget h9g7, which applying it on top of the current grid would not
  // do.
  board.Replay(one);
  EXPECT_EQ(board.At(0, 7), C(0, 7, 2, 3));  // black's horse is home again
  EXPECT_EQ(board.At(7, 4), C(7, 4, 1, 6));
  EXPECT_EQ(board.At(10, 0).side, 0);  // off the board: empty
}

TEST(EndBoard, NineClocksAreGameStepLimitEachAsRuleRedBlack) {
  table::ClockSnapshot s;
  // The snapshot groups its values by owner, the result by kind of clock. The leading 2000 and
  // 4500 of red and black do not appear in the result.
  s.rule = {1200000, 60000, 30000};
  s.red = {2000, 1198000, 60000, 30000};
  s.black = {4500, 1195500, 57500, 25000};
  const game::Clocks expected = {1200, 1198, 1195.5f, 60, 60, 57.5f, 30, 30, 25};
  EXPECT_EQ(ClocksOf(s), expected);
}

}  // namespace
}  // namespace kerrowv2::server

// The move limits: the draw claims at 400 plies and at 120 plies without a capture, sent after
// every move while the limit holds; the counters otherwise.
#include <gtest/gtest.h>

#include "tolvic/board/testing/board_game.h"

namespace tolvic {
namespace {

using testing::BoardGame;
using testing::SetupBoard;

// Quiet entries that form no repetition pattern; one capture at `captureAt` (or none).
std::vector<HistoryMove> QuietHistory(int count, int captureAt) {
  std::vector<HistoryMove> e;
  for (int k = 0; k < count; ++k) {
    const uint8_t file = static_cast<uint8_t>(k % 9);
    e.push_back({static_cast<uint8_t>(k % 2 ? 7 : 0),
                 static_cast<uint8_t>(k == captureAt ? 13 : kEmpty), file, file, 2, 3, 0});
  }
  return e;
}

// Two rooks that can shuffle freely.
constexpr char kTwoRooks[] = "3k5/9/r8/9/9/9/9/9/8R/5K3 w";

TEST(MoveLimits, TotalPliesClaimedAtEveryPlyFromFourHundred) {
  BoardGame g(kTwoRooks, 0, kModePlaying);
  g.board.m_History = QuietHistory(398, 390);
  ASSERT_EQ(g.Local("i1h1"), 1);  // ply 399: the counters
  EXPECT_TRUE(g.owner.SiteBytes(20).empty());
  EXPECT_EQ(g.owner.counters.back().totalPlies, 399);
  ASSERT_EQ(g.Remote("a7b7"), 1);  // ply 400: the claim
  EXPECT_EQ(g.owner.SiteBytes(20), std::vector<uint8_t>{1});
  const size_t countersAtLimit = g.owner.counters.size();
  ASSERT_EQ(g.Local("h1g1"), 1);
  ASSERT_EQ(g.Remote("b7c7"), 1);
  EXPECT_EQ(g.owner.SiteBytes(20),
            (std::vector<uint8_t>{1, 1, 1}));           // the server sorts out repeats
  EXPECT_EQ(g.owner.counters.size(), countersAtLimit);  // past the limit no counters
}

TEST(MoveLimits, QuietPliesClaimedAtEveryPlyFromOneHundredTwenty) {
  BoardGame g(kTwoRooks, 0, kModePlaying);
  g.board.m_History = QuietHistory(118, -1);
  ASSERT_EQ(g.Local("i1h1"), 1);
  EXPECT_TRUE(g.owner.SiteBytes(20).empty());
  EXPECT_EQ(g.owner.counters.back().value, 119);
  EXPECT_EQ(g.owner.counters.back().kind, 0);
  ASSERT_EQ(g.Remote("a7b7"), 1);
  EXPECT_EQ(g.owner.SiteBytes(20), std::vector<uint8_t>{2});
  ASSERT_EQ(g.Local("h1g1"), 1);
  EXPECT_EQ(g.owner.SiteBytes(20), (std::vector<uint8_t>{2, 2}));
  // A capture starts the count again.
  SetupBoard(g.board, "3k5/9/r8/9/9/9/9/9/R8/5K3 w", 0);
  g.board.m_History = QuietHistory(130, -1);
  ASSERT_EQ(g.Local("a1a7"), 1);
  EXPECT_EQ(g.owner.SiteBytes(20), (std::vector<uint8_t>{2, 2}));
  EXPECT_EQ(g.owner.counters.back().value, 0);
}

// Whoever sees the limit first claims it: players, watchers, a finished or free board, and
// the rebuild of a resumed game alike.
TEST(MoveLimits, EveryBoardClaims) {
  struct Case {
    const char* what;
    int mode;
    int replay;
  };
  const Case cases[] = {
      {"playing", kModePlaying, 0},
      {"watching", kModeWatching, 0},
      {"game over", kModeGameOver, 0},
      {"free play", kModeFree, 0},
      {"rebuilding a resumed game", kModePlaying, 1},
  };
  for (const auto& c : cases) {
    BoardGame g(kTwoRooks, 0, c.mode);
    g.board.m_History = QuietHistory(119, -1);
    g.board.m_SideToMove = 1;  // the opponent's move, as a playing board accepts it
    ASSERT_EQ(g.Remote("a7b7", c.replay), 1) << c.what;
    EXPECT_EQ(g.owner.SiteBytes(20), std::vector<uint8_t>{2}) << c.what;
  }
}

TEST(MoveLimits, CountersShowTheOwnChecksInARow) {
  // Red's rook checks back and forth; the counters show the run once it exceeds three.
  BoardGame g("3k5/9/9/9/9/9/9/9/R8/5K3 w", 0, kModeFree);
  g.board.m_History = QuietHistory(4, 1);
  const char* moves[] = {"a1d1", "d9e9", "d1e1", "e9d9", "e1d1", "d9e9", "d1e1", "e9d9", "e1d1"};
  for (const char* m : moves) ASSERT_EQ(g.Local(m), 1) << m;
  // Nine moves after four: thirteen plies, red's last five moves all checks.
  EXPECT_EQ(g.owner.counters.back().totalPlies, 13);
  EXPECT_EQ(g.owner.counters.back().kind, 1);
  EXPECT_EQ(g.owner.counters.back().value, 5);
}

}  // namespace
}  // namespace tolvic

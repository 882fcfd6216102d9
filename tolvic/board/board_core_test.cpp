// The board state and what local and arriving moves do to it and tell the owner.
#include <gtest/gtest.h>

#include "tolvic/board/testing/board_game.h"

namespace tolvic {
namespace {

using testing::BoardGame;
using testing::ToScreen;

// Rows run from black's back rank down to red's, with capitals for red and digits for runs of
// empty squares. The last letter is the side to move: w for red, b for black.
const char kStart[] = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

TEST(BoardCore, StartPositionPutsTheOwnSideAtTheBottom) {
  struct Case {
    int own;
    uint8_t bottomBack[9], topBack[9], bottomCannon, topPawn;
  };
  // Red codes run from 0 to 6 and black codes from 7 to 13, so a black piece is the red code plus
  // 7: cannon 2 and 9, pawn 6 and 13.
  const Case cases[] = {
      {0, {0, 1, 5, 4, 3, 4, 5, 1, 0}, {7, 8, 12, 11, 10, 11, 12, 8, 7}, 2, 13},
      {1, {7, 8, 12, 11, 10, 11, 12, 8, 7}, {0, 1, 5, 4, 3, 4, 5, 1, 0}, 9, 6},
  };
  for (const auto& c : cases) {
    CBoardCore board;
    board.m_OwnSide = c.own;
    // A leftover history entry and black to move are planted here, so the last two checks of the
    // loop fail unless Reset clears both.
    board.m_History.push_back({});
    board.m_SideToMove = 1;
    board.Reset();
    // Rank 9 is the bottom row of the screen and rank 0 the top one, whichever colour stands
    // there.
    for (int f = 0; f < 9; ++f) {
      EXPECT_EQ(board.At(f, 9), c.bottomBack[f]) << "own " << c.own << " file " << f;
      EXPECT_EQ(board.At(f, 0), c.topBack[f]) << "own " << c.own << " file " << f;
    }
    EXPECT_EQ(board.At(1, 7), c.bottomCannon);
    EXPECT_EQ(board.At(8, 3), c.topPawn);
    EXPECT_EQ(board.At(4, 4), kEmpty);
    EXPECT_TRUE(board.m_History.empty());
    EXPECT_EQ(board.m_SideToMove, 0);
  }
}

TEST(BoardCore, NewGameEmptiesTheBoardAndTellsBothTurns) {
  BoardGame g(kStart, 0, kModePlaying);
  ASSERT_EQ(g.Local("h2e2"), 1);
  // Drops the notices of the set-up move, so that the comparison below sees just the two from
  // NewGame.
  g.owner.turns.clear();
  g.board.NewGame();
  for (int i = 0; i < kSquares; ++i) EXPECT_EQ(g.board.m_Board[i], kEmpty);
  EXPECT_TRUE(g.board.m_History.empty());
  EXPECT_EQ(g.board.m_GameBegun, 0);
  EXPECT_EQ(g.owner.turns, (std::vector<std::vector<int>>{{2, 0, 0}, {2, 1, 0}}));
}

TEST(BoardCore, LocalMoveInPlayReportsTheMoveToTheServer) {
  for (int own = 0; own < 2; ++own) {
    BoardGame g(kStart, own, kModePlaying);
    // The seat is independent of the colour: it stays 1 here whether red or black is the own side.
    g.board.m_OwnSeat = 1;
    if (own == 1) {
      // Black at the bottom moves second.
      ASSERT_EQ(g.Remote("h2e2"), 1);
      // Whatever was sent for the opening move is dropped, so that sent[0] below is the report of
      // the local move.
      g.owner.sent.clear();
    }
    const char* move = own == 0 ? "b0c2" : "b9c7";
    // The report carries screen squares, which depend on the orientation. With red at the bottom,
    // b0c2 runs from file 1, rank 9 to file 2, rank 7.
    auto m = ToScreen(g.board, move);
    ASSERT_EQ(g.Local(move), 1);
    ASSERT_EQ(g.owner.sent.size(), 1u);
    EXPECT_TRUE(g.owner.sent[0].link);
    EXPECT_EQ(g.owner.sent[0].cmd, 18);
    EXPECT_EQ(g.owner.sent[0].data,
              (std::vector<uint8_t>{
                  1, 1, static_cast<uint8_t>(m.fromFile), static_cast<uint8_t>(m.fromRank),
                  static_cast<uint8_t>(m.toFile), static_cast<uint8_t>(m.toRank)}));
    EXPECT_EQ(g.owner.movesMade, 1);
    EXPECT_EQ(g.owner.turns.back(), (std::vector<int>{1, 1, 1 - own}));
    EXPECT_EQ(g.board.m_GameBegun, 1);
    // The opponent's turn: clicks are refused now.
    EXPECT_EQ(g.Local(own == 0 ? "h0g2" : "h9g7"), 0);
  }
}

TEST(BoardCore, SoundsAndCheckFlagsOfLocalAndArrivingMoves) {
  // Red at the bottom; red moves locally, black's moves arrive.
  BoardGame g("3k5/9/9/9/9/9/9/9/R7r/5K3 w", 0, kModePlaying);
  struct Step {
    const char* move;
    bool local;
    uint8_t check;
    const char* sound;
  };
  // The rook checks the king on d9 along the open d file, and the king steps to e9. Black's rook
  // then checks from f1 and is taken by the king on f0, which gives the capture sound. The last
  // move checks along the e file.
  const Step steps[] = {
      {"a1d1", true, 1, "check.wav"},
      {"d9e9", false, 0, "move.wav"},
      {"d1d5", true, 0, "move.wav"},
      {"i1f1", false, 1, "check.wav"},  // an arriving check keeps its flag
      {"f0f1", true, 0, "eat.wav"},
      {"e9e8", false, 0, "move.wav"},
      {"d5e5", true, 1, "check.wav"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    ASSERT_EQ(s.local ? g.Local(s.move) : g.Remote(s.move), 1) << s.move;
    EXPECT_EQ(g.board.m_History.back().check, s.check) << s.move;
    EXPECT_EQ(g.display.sounds.back(), s.sound) << s.move;
    EXPECT_EQ(g.display.shown.back(), s.local ? "local" : "arrived") << s.move;
  }
  // Entry 4 is f0f1, counted from 0, and 7 is the code of the black rook taken there.
  EXPECT_EQ(g.board.m_History[4].captured, 7);
}

TEST(BoardCore, ArrivingMovesByMode) {
  struct Case {
    const char* what;
    int mode;
    const char* move;
    int result;
    bool applied;
    int siteCmd;  // sent, or 0
  };
  // The horse move b9d8 is illegal because the elephant on c9 blocks it. It is refused, with site
  // command 22, only in the playing case; the watching and game-over cases apply it unchecked.
  const Case cases[] = {
      {"legal move while playing", kModePlaying, "h7e7", 1, true, 0},
      {"illegal move while playing", kModePlaying, "b9d8", 0, false, 22},
      {"illegal move while watching", kModeWatching, "b9d8", 1, true, 0},
      {"illegal move after the game", kModeGameOver, "b9d8", 1, true, 0},
  };
  for (const auto& c : cases) {
    BoardGame g("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", 0, c.mode);
    const auto before = g.board.m_Board;
    EXPECT_EQ(g.Remote(c.move), c.result) << c.what;
    EXPECT_EQ(g.board.m_History.size(), c.applied ? 1u : 0u) << c.what;
    EXPECT_EQ(g.board.m_Board != before, c.applied) << c.what;
    EXPECT_EQ(g.owner.Site(22).size(), c.siteCmd == 22 ? 1u : 0u) << c.what;
  }
}

TEST(BoardCore, ArrivingMovesOutsideTheBoardAreRefusedInEveryMode) {
  struct Bad {
    const char* what;
    int piece, fromFile, fromRank, toFile, toRank;
  };
  // Code 8 is the black horse, which stands on file 1, rank 0 with red at the bottom. Each row
  // spoils one value of a move, so a refusal points to that value.
  const Bad bad[] = {
      {"file 9", 8, 9, 0, 6, 2},         {"rank 10", 8, 1, 10, 2, 2},
      {"negative file", 8, -1, 0, 2, 2}, {"target rank 10", 8, 1, 0, 2, 10},
      {"piece code 14", 14, 1, 0, 2, 2}, {"empty square code", 0xFF, 1, 0, 2, 2},
  };
  for (int mode = 0; mode < 4; ++mode) {
    for (const auto& b : bad) {
      BoardGame g("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", 0, mode);
      const auto before = g.board.m_Board;
      // Rebuilding a stored game has to pass the same range checks as a move from the server.
      for (int replay = 0; replay < 2; ++replay) {
        EXPECT_EQ(g.board.ApplyRemoteMove(static_cast<uint8_t>(b.piece), b.fromFile, b.fromRank,
                                          b.toFile, b.toRank, replay),
                  0)
            << b.what << " mode " << mode;
        // CheckMove takes no piece code, so the two rows with a bad code are left out: their
        // squares alone, (1,0) to (2,2), make a legal horse move.
        if (b.piece < 14) {
          EXPECT_EQ(g.board.CheckMove(b.fromFile, b.fromRank, b.toFile, b.toRank, 1, 1), 0)
              << b.what;
        }
      }
      EXPECT_EQ(g.board.m_Board, before) << b.what;
      EXPECT_TRUE(g.board.m_History.empty()) << b.what;
      EXPECT_TRUE(g.owner.sent.empty()) << b.what;
    }
  }
}

TEST(BoardCore, ArrivingMateIsReported) {
  // Black's second rook closes the bottom rank.
  BoardGame g("3k5/9/9/9/8r/9/9/9/r8/4K4 b", 0, kModePlaying);
  ASSERT_EQ(g.Remote("i5i0"), 1);
  // The rook on i0 attacks the king on e0 along the whole bottom rank, and the rook on a1 covers
  // the step up to e1, so no move is left and site command 23 goes out.
  EXPECT_EQ(g.owner.Site(23).size(), 1u);
  EXPECT_EQ(g.board.m_History.back().check, 1);
}

TEST(BoardCore, ArrivingCaptureOfTheOwnKing) {
  struct Case {
    int mode;
    bool reported;
  };
  // The king's capture is applied in all three modes, but the server is told only while playing.
  const Case cases[] = {{kModePlaying, true}, {kModeGameOver, false}, {kModeWatching, false}};
  for (const auto& c : cases) {
    BoardGame g("3k5/9/9/9/9/9/9/9/4r4/4K4 b", 0, c.mode);
    ASSERT_EQ(g.Remote("e1e0"), 1) << c.mode;
    EXPECT_EQ(g.owner.sent.size(), c.reported ? 1u : 0u) << c.mode;
    if (c.reported) {
      EXPECT_TRUE(g.owner.sent[0].link);
      EXPECT_EQ(g.owner.sent[0].cmd, 18);
      // Link command 18 serves two reports: a move is six bytes starting with 1, the loss of the
      // king is the single byte 4.
      EXPECT_EQ(g.owner.sent[0].data, std::vector<uint8_t>{4});
    }
    // No sound and no turn notice follow.
    EXPECT_TRUE(g.owner.turns.empty()) << c.mode;
    EXPECT_TRUE(g.display.sounds.empty()) << c.mode;
  }
}

TEST(BoardCore, NewGameStartsWithoutTheOldChaseCount) {
  BoardGame g("3k5/9/c8/9/9/9/2R6/9/9/5K3 w", 0, kModePlaying);
  // Red's rook follows the cannon between the a and b files. Five of the nine moves are red's, and
  // the count stands at 4 after them.
  const char* moves[] = {"c3a3", "a7b7", "a3b3", "b7a7", "b3a3", "a7b7", "a3b3", "b7a7", "b3a3"};
  for (size_t i = 0; i < std::size(moves); ++i) {
    ASSERT_EQ(i % 2 == 0 ? g.Local(moves[i]) : g.Remote(moves[i]), 1) << moves[i];
  }
  ASSERT_EQ(g.board.m_ChaseCount, 4);
  struct Restart {
    const char* what;
    void (*start)(CBoardCore&);
  };
  const Restart restarts[] = {
      {"Reset", [](CBoardCore& b) { b.Reset(); }},
      {"NewGame then Reset",
       [](CBoardCore& b) {
         // NewGame leaves the board empty, so Reset has to follow to put the cannon on h2 for the
         // move below.
         b.NewGame();
         b.Reset();
       }},
  };
  for (const auto& r : restarts) {
    // The count is set again for each restart; otherwise the second one would pass on the work of
    // the first.
    g.board.m_ChaseCount = 4;
    r.start(g.board);
    EXPECT_EQ(g.board.m_ChaseCount, 0) << r.what;
    ASSERT_EQ(g.Local("h2e2"), 1) << r.what;
    // Kind 0 shows the plies without capture, whereas kind 2 would show a chase count.
    EXPECT_EQ(g.owner.counters.back().kind, 0) << r.what;
  }
}

}  // namespace
}  // namespace tolvic

/*
 * Checks position text, coordinate moves and the game reader against fixed inputs. One test reads
 * the real collection and skips itself when the file cannot be opened.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "testsupport/coord_move.h"
#include "testsupport/master_games.h"
#include "testsupport/position.h"

namespace testsupport {
namespace {

TEST(Fen, StartPositionRoundTrips) {
  Position p = Position::Start();
  EXPECT_EQ(p.At(0, 4), 'k');
  EXPECT_EQ(p.At(9, 4), 'K');
  // Row 7 is "1C5C1": one empty cell, then the cannon in column 1.
  EXPECT_EQ(p.At(7, 1), 'C');
  EXPECT_EQ(ToFen(p), kStartFen);
}

TEST(Fen, MalformedIsRefused) {
  // In order: no text, too few ranks, a tenth piece in the last rank, an unknown side and an
  // unknown piece letter.
  const char* bad[] = {"", "9/9/9",
                       "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNRR w",
                       "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x",
                       "rnbakabnx/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"};
  for (const char* fen : bad) EXPECT_FALSE(ParseFen(fen)) << fen;
  auto black = ParseFen("4k4/9/9/9/9/9/9/9/9/4K4 b");
  ASSERT_TRUE(black);
  EXPECT_FALSE(black->redToMove);
}

TEST(CoordMove, RanksCountFromRedsBackRank) {
  auto m = ParseCoordMove("h2e2");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->fromCol, 7);
  EXPECT_EQ(m->fromRow, 7);
  EXPECT_EQ(m->toCol, 4);
  EXPECT_EQ(ToCoordText(*m), "h2e2");
  // The file j lies past i, and the next text is one character short.
  EXPECT_FALSE(ParseCoordMove("j2e2"));
  EXPECT_FALSE(ParseCoordMove("h2e"));
}

TEST(MasterGames, CollectionReads) {
  auto games = LoadMasterGames(MasterGamesPath());
  if (!games) GTEST_SKIP() << "master games not found at " << MasterGamesPath();
  // The count holds for one exact collection; a file with more or fewer games fails here.
  EXPECT_EQ(games->size(), 1125u);
  EXPECT_EQ(games->front().moveTexts.front(), "h2e2");
}

TEST(MasterGames, AMalformedTokenEndsItsGame) {
  // Mixes both line endings. x9x9 closes game one, so i0h0 on its line and b0c2 on the next are
  // dropped, and the second Event tag starts reading again.
  std::istringstream pgn(
      "[Event \"one\"]\r\n[Red \"R\"]\r\n[Black \"B\"]\r\n\r\n"
      "1. h2e2 h9g7 2. h0g2 x9x9 3. i0h0\r\n"
      "4. b0c2 1-0\r\n"
      "[Event \"two\"]\n1. c3c4 *\n");
  std::string error;
  const auto games = ReadMasterGames(pgn, &error);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].red, "R");
  EXPECT_EQ(games[0].black, "B");
  EXPECT_EQ(games[0].moveTexts, (std::vector<std::string>{"h2e2", "h9g7", "h0g2"}));
  EXPECT_EQ(games[0].moves.size(), 3u);
  EXPECT_EQ(games[1].event, "two");
  EXPECT_EQ(games[1].moveTexts, std::vector<std::string>{"c3c4"});
  EXPECT_EQ(error, "bad move token 'x9x9' in one");
}

}  // namespace
}  // namespace testsupport

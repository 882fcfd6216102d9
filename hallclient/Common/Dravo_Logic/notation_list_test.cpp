/*
 * Checks the notation of single moves, the numbering of display lines, the growth of the entry
 * pool and the limits of the text builders. Most tests go through `Notation`, which writes a move
 * and then makes it, so board and list advance together. `Lines` reads the list back by cursor.
 * Texts are converted from GBK to UTF-8 before they are compared with the literals here.
 */
#include "hallclient/Common/Dravo_Logic/notation_list.h"

#include <gtest/gtest.h>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "hallclient/Common/testing/setup_position.h"
#include "platform/text/gbk.h"
#include "testsupport/coord_move.h"

namespace {

using hallclient::testing::SetupFen;
using platform::text::GbkToUtf8;

// The entry is added first, because the piece is looked up on its from-square. The count taken
// before is also the index of the new entry; if the count did not rise, the result is "-".
std::string Notation(Dravo_Logic& logic, NotationList& list, const char* move) {
  auto m = testsupport::ParseCoordMove(move);
  EXPECT_TRUE(m) << move;
  const uint32_t before = list.GetCount();
  list.AddMove(logic, m->fromCol, m->fromRow, m->toCol, m->toRow);
  logic.MakeMove(m->fromCol, m->fromRow, m->toCol, m->toRow);
  return list.GetCount() > before ? GbkToUtf8(list.GetText(before)) : std::string("-");
}

std::vector<std::string> Lines(const NotationList& list) {
  std::vector<std::string> out;
  // The window's walk: a cursor of none starts it, a cursor of none after an entry ends it.
  NotationList::Cursor cursor = nullptr;
  std::string line;
  // The size limit ends the walk even if the links were to run in a circle.
  do {
    // An empty list fails on the first call, so no line is returned.
    if (!list.GetNext(line, cursor)) break;
    out.push_back(GbkToUtf8(line));
  } while (cursor != nullptr && out.size() <= 1000);
  return out;
}

TEST(NotationList, MoveTexts) {
  struct Row {
    const char* fen;
    const char* move;
    const char* text;
  } rows[] = {
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "h2e2", "炮二平五"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "b9c7", "马２进３"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "e3e4", "兵五进一"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "b0c2", "马八进七"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "c0e2", "相七进五"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "f0e1", "仕四进五"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "a0a2", "车九进二"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "h7h0", "炮８进７"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "d9e8", "士４进５"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "g9e7", "象７进５"},
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", "e0e1", "帅五进一"},
      {"4k4/9/9/9/9/9/9/9/4K4/9 w", "e1e0", "帅五退一"},
      {"4k4/9/9/9/9/9/9/9/4K4/9 w", "e1d1", "帅五平六"},
      {"9/4k4/9/9/9/9/9/9/9/4K4 b", "e8e9", "将５退１"},
      {"9/9/9/9/9/2p6/9/9/9/4K4 b", "c4d4", "卒３平４"},
      // Two rooks of one colour on a file: the one nearer the opponent is 前.
      {"4k4/9/9/9/9/R8/9/9/9/R3K4 w", "a4a6", "前车进二"},
      {"4k4/9/9/9/9/R8/9/9/9/R3K4 w", "a0a1", "后车进一"},
      {"4k4/9/9/9/9/R8/9/9/9/R3K4 w", "a4a3", "前车退一"},
      {"r3k4/9/9/r8/9/9/9/9/9/4K4 b", "a6a4", "前车进２"},
      {"r3k4/9/9/r8/9/9/9/9/9/4K4 b", "a9b9", "后车平２"},
      // Pieces of one kind but different colours share the file: no 前/后.
      {"4k4/9/9/9/r8/9/9/9/9/R3K4 w", "a0a1", "车九进一"},
      {"4k4/9/9/9/r8/9/9/9/9/R3K4 b", "a5a4", "车１进１"},
      // Two knights on a file.
      {"4k4/9/9/9/9/1N7/9/9/9/1N2K4 w", "b4c6", "前马进七"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.fen) + " " + row.move);
    // Each row has its own board and list, so the text compared is that of a first entry.
    Dravo_Logic logic(hallclient::kHallFlavour);
    ASSERT_TRUE(SetupFen(logic, row.fen));
    NotationList list;
    EXPECT_EQ(Notation(logic, list, row.move), row.text);
  }
}

// Each colour counts its own moves, so the third half-move is red's number 2. The number is padded
// to three places, which gives the three spaces in the expected lines.
TEST(NotationList, DisplayLinesNumberEachSidesMoves) {
  Dravo_Logic logic(hallclient::kPellumFlavour);
  NotationList list;
  Notation(logic, list, "h2e2");
  Notation(logic, list, "h9g7");
  Notation(logic, list, "h0g2");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"红   1 - 炮二平五", "黑   1 - 马８进７",
                                                   "红   2 - 马二进三"}));
  EXPECT_EQ(list.GetRedCount(), 2);
  EXPECT_EQ(list.GetBlackCount(), 1);

  // An empty from-square adds nothing and counts nothing.
  list.AddMove(logic, 4, 4, 4, 5);
  EXPECT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(list.GetBlackCount(), 1);

  // A move taken back leaves the list, and its number is given again.
  EXPECT_TRUE(list.RemoveLast());
  EXPECT_EQ(list.GetRedCount(), 1);
  logic.UndoMove();
  Notation(logic, list, "b0c2");
  EXPECT_EQ(Lines(list).back(), "红   2 - 马八进七");

  list.Reset();
  EXPECT_EQ(Lines(list), std::vector<std::string>{});
  EXPECT_FALSE(list.RemoveLast());
  // Only the notation was reset: the board still has black to move, so the new numbering starts
  // with black's 1. The red cannon that stood as a screen on h2 has gone to e2, but the text
  // depends on piece and squares, not on the move rules.
  Notation(logic, list, "h7h0");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"黑   1 - 炮８进７"}));
}

// The pool begins at 32 entries and grows by 16 as soon as an entry fills it, not when the next
// one finds no room.
TEST(NotationList, PoolGrowsAt32And48AndIsReusedAfterReset) {
  Dravo_Logic logic(hallclient::kHallFlavour);
  NotationList list;
  EXPECT_EQ(list.GetCapacity(), 32u);
  const char* shuttle[] = {"a0a1", "a9a8", "a1a0", "a8a9"};
  std::vector<uint32_t> capacities;
  for (int i = 0; i < 48; ++i) {
    Notation(logic, list, shuttle[i % 4]);
    // Recorded after each add, so index 31 is the capacity with 32 entries.
    capacities.push_back(list.GetCapacity());
  }
  EXPECT_EQ(capacities[30], 32u);  // 31 entries
  EXPECT_EQ(capacities[31], 48u);  // the 32nd entry grows the pool
  EXPECT_EQ(capacities[46], 48u);
  EXPECT_EQ(capacities[47], 64u);  // and the 48th again
  EXPECT_EQ(Lines(list).size(), 48u);
  // Entry 47 is the fourth move of the shuttle, a8a9: black's 24th move, one row back on black's
  // first file.
  EXPECT_EQ(Lines(list)[47], "黑  24 - 车１退１");

  // 48 moves are 12 full rounds, so the rooks are home and the shuttle can start again. The pool
  // keeps its 64 places although 40 entries would fit in 48.
  list.Reset();
  for (int i = 0; i < 40; ++i) Notation(logic, list, shuttle[i % 4]);
  EXPECT_EQ(list.GetCapacity(), 64u);
  EXPECT_EQ(Lines(list).size(), 40u);
}

TEST(NotationList, TextBuildersRefuseWhatIsNoPiece) {
  Dravo_Logic logic(hallclient::kHallFlavour);
  std::string out;
  // Type 8 lies just past the king and 0 is an empty square. The string must stay empty, since a
  // refusal may not leave half a text behind.
  EXPECT_FALSE(NotationList::FormatPieceName(logic, out, 8, 0, 0));
  EXPECT_FALSE(NotationList::FormatPieceName(logic, out, 0, 0, 0));
  EXPECT_TRUE(out.empty());
  NotationList::FormatFileText(out, 9, true);
  EXPECT_TRUE(out.empty());
  // Both calls give file one, counted from each side's own right, and the builder appends, so the
  // results stand side by side.
  NotationList::FormatFileText(out, 8, true);
  NotationList::FormatFileText(out, 0, false);
  EXPECT_EQ(GbkToUtf8(out), "一１");
}

}  // namespace

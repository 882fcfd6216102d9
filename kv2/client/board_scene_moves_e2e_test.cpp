// Moves and take-backs on the hosted board scene: echoes that arrive together, an echo the
// board's rules refuse, moves off the board, a resumed game whose record holds bad moves,
// take-backs to any count (also while a move animates), a move time of 0, the move list's
// row command during an animation, and the take-back lock of a one-row list.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kv2/client/board_table_fixture.h"
#include "platform/text/gbk.h"

namespace {

using kv2::testing::BoardTableTest;
using kv2::testing::SceneDriver;

std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }

class MovesTest : public BoardTableTest {
 protected:
  // The level-2 lines of the client's log that contain `text`.
  int LoggedLines(const char* text) const {
    int n = 0;
    for (const auto& line : session.services.log)
      if (line.level == 2 && line.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

struct Move {
  int fromRow, fromCol, toRow, toCol;
};
// 炮二平五 马８进７ 马二进三 车９平８
const Move kFour[] = {{7, 7, 7, 4}, {0, 7, 2, 6}, {9, 7, 7, 6}, {0, 8, 0, 7}};

TEST_F(MovesTest, TwoEchoesInOneTickBothReachBoardAndListInOrder) {
  StartTable(false);
  StartGame(SIDE_RED);
  driver->MoveNotify(7, 7, 7, 4);
  driver->MoveNotify(0, 7, 2, 6);  // before any frame: the first commits at once
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 1);
  FinishAnimation();
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 2);
  EXPECT_EQ(scene->m_Board.Cell(7, 4).type, PIECE_CANNON);
  EXPECT_EQ(scene->m_Board.Cell(2, 6).type, PIECE_HORSE);
  ASSERT_EQ(HistoryRows().size(), 2u);
  EXPECT_EQ(Utf8(HistoryRows()[0]), "一　　红　炮二平五");
  EXPECT_EQ(Utf8(HistoryRows()[1]), "二　　黑　马８进７");
}

TEST_F(MovesTest, ARefusedEchoIsLoggedAndPlayGoesOn) {
  StartTable(false);
  StartGame(SIDE_RED);
  driver->EchoAndRelease(9, 0, 8, 1);  // a chariot does not move aslant
  FinishAnimation();
  EXPECT_EQ(LoggedLines("refused by the board"), 1);
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 0);
  EXPECT_EQ(HistoryRows(), ModelRows());
  EXPECT_FALSE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  // The board still takes the player's move.
  ClickSquare(6, 0);
  ClickSquare(5, 0);
  ASSERT_EQ(SceneDriver::SentMoves().size(), 1u);
  PlayMove(6, 0, 5, 0);
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 1);
  EXPECT_EQ(HistoryRows(), ModelRows());
  EXPECT_EQ(HistoryRows().size(), 1u);
}

TEST_F(MovesTest, AListAheadOfTheBoardIsMadeAgainFromTheBoard) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  scene->m_HistoryList->AddItem("stray row");  // however it came there
  driver->EchoAndRelease(0, 0, 1, 1);          // refused
  FinishAnimation();
  EXPECT_EQ(HistoryRows(), ModelRows());
  ClickSquare(0, 7);
  EXPECT_EQ(scene->m_PendingFrom, &scene->m_Board.m_Cells[0][7]) << "the board is not locked";
}

TEST_F(MovesTest, MovesOffTheBoardAreDropped) {
  StartTable(false);
  StartGame(SIDE_RED);
  const BoardCell cells[][2] = {{{12, 0, 0, 0}, {5, 0, 0, 0}},
                                {{9, 0, 0, 0}, {5, -1, 0, 0}},
                                {{9, 9, 0, 0}, {9, 8, 0, 0}}};
  for (const auto& m : cells) scene->ApplyRemoteMove(&m[0], &m[1]);
  EXPECT_EQ(LoggedLines("off the board"), 3);
  EXPECT_FALSE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  session.Tick(10);
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 0);
}

TEST_F(MovesTest, AResumedGameListsOnlyWhatTheBoardAccepted) {
  StartTable(false);
  GameStateRecord state;
  state.firstSide = SIDE_RED;
  for (int i = 0; i < CLOCK_COUNT; ++i) state.clocks[i] = 300;
  auto record = [](int fr, int fc, int tr, int tc) {
    MoveRecord m{};
    m.from = BoardCell{static_cast<int8_t>(fr), static_cast<int8_t>(fc), 0, 0};
    m.to = BoardCell{static_cast<int8_t>(tr), static_cast<int8_t>(tc), 0, 0};
    m.elapsedSeconds = 3;
    return m;
  };
  state.moves = {record(7, 7, 7, 4), record(0, 7, 2, 6), record(9, 9, 9, 8),
                 record(9, 0, 8, 1), record(9, 7, 7, 6)};
  driver->RestoreGame(SIDE_RED, state);
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 3);
  EXPECT_EQ(HistoryRows(), ModelRows());
  ASSERT_EQ(HistoryRows().size(), 3u);
  EXPECT_EQ(Utf8(HistoryRows()[2]), "三　　红　马二进三");
  driver->TimeRule();
  PlayMove(0, 8, 0, 7);
  EXPECT_EQ(HistoryRows().size(), 4u);
}

struct UndoCase {
  int keep;
  int moves;  // left on the board
};

TEST_F(MovesTest, TakeBacksKeepTheGivenCountAndTheListWithIt) {
  StartTable(false);
  const UndoCase cases[] = {{4, 4}, {1000000000, 4}, {-1, 4}, {0, 0}, {3, 3}, {1, 1}};
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.keep);
    StartGame(SIDE_RED);
    for (const Move& m : kFour) PlayMove(m.fromRow, m.fromCol, m.toRow, m.toCol);
    driver->Undo(c.keep);
    EXPECT_EQ(scene->m_Board.GetMoveCount(), c.moves);
    EXPECT_EQ(HistoryRows(), ModelRows());
    EXPECT_EQ(scene->m_Board.m_SideToMove, c.moves % 2 == 0 ? SIDE_RED : SIDE_BLACK);
    EXPECT_EQ(scene->m_Board.m_ReplayPos, c.moves);
    if (c.moves < 4) {
      const Move& undone = kFour[c.moves];
      EXPECT_NE(scene->m_Board.Cell(undone.fromRow, undone.fromCol).type, PIECE_NONE);
    }
  }
}

TEST_F(MovesTest, ATakeBackFollowsTheCheckOfTheSideToMove) {
  StartTable(false);
  StartGame(SIDE_RED);
  // The centre cannon, then the centre soldier marches up and takes black's: check.
  const Move moves[] = {{7, 7, 7, 4}, {0, 7, 2, 6}, {6, 4, 5, 4}, {0, 8, 0, 7},
                        {5, 4, 4, 4}, {0, 1, 2, 2}, {4, 4, 3, 4}};
  for (const Move& m : moves) PlayMove(m.fromRow, m.fromCol, m.toRow, m.toCol);
  ASSERT_TRUE(scene->HasFlag(SCENE_IN_CHECK));
  PlayMove(0, 3, 1, 4);  // an advisor steps in between
  EXPECT_FALSE(scene->HasFlag(SCENE_IN_CHECK));
  driver->Undo(7);  // back where black stood in check
  EXPECT_TRUE(scene->HasFlag(SCENE_IN_CHECK));
  driver->Undo(6);
  EXPECT_FALSE(scene->HasFlag(SCENE_IN_CHECK));
}

TEST_F(MovesTest, ATakeBackDuringAnAnimationEndsItFirst) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  driver->MoveNotify(0, 7, 2, 6);
  session.Tick(2);
  ASSERT_TRUE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  driver->Undo(1);  // the server takes back the move on its way
  EXPECT_FALSE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  EXPECT_EQ(scene->m_PendingTo, nullptr);
  session.Tick(20);
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 1);
  EXPECT_EQ(scene->m_Board.Cell(0, 7).type, PIECE_HORSE);
  EXPECT_EQ(HistoryRows(), ModelRows());
}

TEST_F(MovesTest, AMoveTimeOfZeroOrLessCommitsOnTheNextFrame) {
  StartTable(false);
  for (float t : {0.0f, -1.0f}) {
    SCOPED_TRACE(t);
    StartGame(SIDE_RED);
    scene->m_Layout.Chess_Move_Time = t;
    driver->MoveNotify(7, 7, 7, 4);
    EXPECT_EQ(scene->m_Board.GetMoveCount(), 0);
    const auto draws = NextFrameDraws();
    EXPECT_EQ(scene->m_Board.GetMoveCount(), 1);
    int pieces = 0;
    for (const auto& d : draws) pieces += d.label.rfind("sprChess_", 0) == 0;
    EXPECT_EQ(pieces, 32) << "nothing is drawn on its way";
  }
}

TEST_F(MovesTest, ChoosingARowWhileAMoveAnimatesIsIgnored) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  PlayMove(0, 7, 2, 6);
  // The own move's echo leaves the list free to browse.
  driver->MoveNotify(9, 7, 7, 6);
  EXPECT_FALSE(scene->HasFlag(SCENE_HISTORY_PINNED));
  scene->m_HistoryList->SetSelectedItem(0);
  EXPECT_TRUE(scene->OnCommand(1));
  EXPECT_EQ(scene->m_Board.m_ReplayPos, 2);
  FinishAnimation();
  ASSERT_EQ(HistoryRows().size(), 3u);
  EXPECT_EQ(Utf8(HistoryRows()[2]), "三　　红　马二进三");
  EXPECT_EQ(scene->m_Board.Cell(7, 6).type, PIECE_HORSE);
}

TEST_F(MovesTest, ATakeBackStaysBarredUntilTheListHasTwoRows) {
  StartTable(false);
  StartGame(SIDE_RED);
  EXPECT_TRUE(scene->HasFlag(SCENE_UNDO_PENDING));
  PlayMove(7, 7, 7, 4);
  EXPECT_TRUE(scene->HasFlag(SCENE_UNDO_PENDING));
  PlayMove(0, 7, 2, 6);
  EXPECT_FALSE(scene->HasFlag(SCENE_UNDO_PENDING));
}

TEST_F(MovesTest, ACommitEndsTheOwnDrawOffer) {
  StartTable(false);
  StartGame(SIDE_RED);
  scene->SetFlag(SCENE_DRAW_PENDING);
  PlayMove(7, 7, 7, 4);
  EXPECT_FALSE(scene->HasFlag(SCENE_DRAW_PENDING));
}

}  // namespace

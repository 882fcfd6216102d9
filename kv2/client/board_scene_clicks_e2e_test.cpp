// Clicks on the hosted board through the engine window, for own sides 1 and 2, in the flat
// view and on the 3D table: which square a screen point selects, the rectangle's edges, the
// 3D points, midpoints and corners, and the states in which the board takes no click.
#include <gtest/gtest.h>

#include "kv2/client/board_table_fixture.h"
#include "kv2/client/dialog_stack.h"

namespace {

using kv2::testing::BoardTableTest;

struct ClickCase {
  const char* what;
  int ownSide;
  int x, y;
  int row, col;   // the square selected, or -1, -1
  int firstSide;  // the side to move: the owner of the expected piece, or of a near miss
};

class ClickTest : public BoardTableTest {
 protected:
  void Run(const ClickCase& c) {
    SCOPED_TRACE(c.what);
    StartGame(c.ownSide, c.firstSide);
    session.Click(c.x, c.y);
    if (c.row < 0) {
      EXPECT_EQ(scene->m_PendingFrom, nullptr);
    } else {
      EXPECT_EQ(scene->m_PendingFrom, &scene->m_Board.m_Cells[c.row][c.col]);
    }
  }
};

// The flat grid of the skin: points at 118 + 50 c, 100 + 50 r; the board takes clicks in
// (93, 75)-(543, 575).
const ClickCase kFlat[] = {
    {"red: top-left point", 1, 118, 100, 0, 0, SIDE_BLACK},
    {"red: rectangle's corner", 1, 93, 75, 0, 0, SIDE_BLACK},
    {"red: bottom-right pixel", 1, 542, 574, 9, 8, SIDE_RED},
    {"red: just before the cell edge", 1, 142, 100, 0, 0, SIDE_BLACK},
    {"red: on the cell edge", 1, 143, 100, 0, 1, SIDE_BLACK},
    {"red: just left of the rectangle", 1, 92, 100, -1, -1, SIDE_BLACK},
    {"red: just right of the rectangle", 1, 543, 550, -1, -1, SIDE_RED},
    {"red: just above the rectangle", 1, 118, 74, -1, -1, SIDE_BLACK},
    {"red: just below the rectangle", 1, 118, 575, -1, -1, SIDE_RED},
    {"black: top-left point is row 9, column 8", 2, 118, 100, 9, 8, SIDE_RED},
    {"black: rectangle's corner", 2, 93, 75, 9, 8, SIDE_RED},
    {"black: bottom-right pixel", 2, 542, 574, 0, 0, SIDE_BLACK},
    {"black: second column from the left", 2, 143, 100, 9, 7, SIDE_RED},
    {"black: a cannon", 2, 168, 200, 7, 7, SIDE_RED},
    {"black: just left of the rectangle", 2, 92, 100, -1, -1, SIDE_RED},
    {"red: a square without a piece", 1, 318, 300, -1, -1, SIDE_RED},
};

TEST_F(ClickTest, FlatBoardForBothOwnSides) {
  StartTable(false);
  for (const ClickCase& c : kFlat) Run(c);
}

// The 3D table's clicks take the nearest fixed point; its rectangle is (86, 108.5)-(547, 557.5).
const ClickCase k3D[] = {
    {"red: point (0, 0)", 1, 137, 127, 0, 0, SIDE_BLACK},
    {"red: nearer to (0, 1) than (0, 0)", 1, 160, 127, 0, 1, SIDE_BLACK},
    {"red: top-left corner of the rectangle", 1, 86, 109, 0, 0, SIDE_BLACK},
    {"red: above the rectangle", 1, 137, 108, -1, -1, SIDE_BLACK},
    {"red: bottom-right corner", 1, 546, 557, 9, 8, SIDE_RED},
    {"red: bottom-left corner", 1, 86, 557, 9, 0, SIDE_RED},
    {"red: left of the rectangle", 1, 85, 300, -1, -1, SIDE_RED},
    {"red: midway between (2, 1) and (3, 1) goes to the later", 1, 178, 224, -1, -1, SIDE_BLACK},
    {"red: the black cannon", 1, 179, 204, 2, 1, SIDE_BLACK},
    {"black: point (0, 0) is row 9, column 8", 2, 137, 127, 9, 8, SIDE_RED},
    {"black: bottom-right corner", 2, 546, 557, 0, 0, SIDE_BLACK},
    {"black: midway between (2, 1) and (3, 1) goes to the later", 2, 178, 224, -1, -1, SIDE_RED},
    {"black: the red cannon", 2, 179, 204, 7, 7, SIDE_RED},
};

TEST_F(ClickTest, ThreeDimensionalTableForBothOwnSides) {
  StartTable(true);
  for (const ClickCase& c : k3D) Run(c);
}

TEST_F(ClickTest, TheBoardTakesNoClickWhileItShouldNot) {
  StartTable(false);
  struct Blocked {
    const char* what;
    void (*set)(CBoardScene*);
  } const cases[] = {
      {"locked", [](CBoardScene* s) { s->SetFlag(SCENE_INPUT_LOCKED); }},
      {"not playing", [](CBoardScene* s) { s->SetFlag(SCENE_NOT_PLAYING); }},
      {"animating", [](CBoardScene* s) { s->SetFlag(SCENE_MOVE_ANIMATING); }},
      {"a dialog on top", [](CBoardScene*) { PushDialog(new CSkinWindow("dlgTest")); }},
  };
  for (const Blocked& b : cases) {
    SCOPED_TRACE(b.what);
    StartGame(SIDE_RED);
    b.set(scene);
    ClickSquare(9, 0);
    EXPECT_EQ(scene->m_PendingFrom, nullptr);
    if (CSkinWindow* top = GetTopDialog(); top != scene) CloseDialog(top->GetStackIndex());
  }
}

TEST_F(ClickTest, AnEarlierPositionTakesNoClickUntilTheLastRowIsChosen) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  PlayMove(0, 7, 2, 6);
  scene->ClearFlag(SCENE_HISTORY_PINNED);
  // Row 0 chosen: the board shows the position after the first move.
  scene->m_HistoryList->SetSelectedItem(0);
  EXPECT_TRUE(scene->OnCommand(1));
  EXPECT_EQ(scene->m_Board.m_ReplayPos, 1);
  EXPECT_EQ(scene->m_Board.Cell(0, 7).type, PIECE_HORSE);
  ClickSquare(9, 0);
  EXPECT_EQ(scene->m_PendingFrom, nullptr);
  // Back on the last row, the board plays again.
  scene->m_HistoryList->SetSelectedItem(1);
  scene->OnCommand(1);
  EXPECT_EQ(scene->m_Board.m_ReplayPos, 2);
  ClickSquare(9, 0);
  EXPECT_EQ(scene->m_PendingFrom, &scene->m_Board.m_Cells[9][0]);
}

TEST_F(ClickTest, TheSideToMoveDecidesWhatIsSelected) {
  // Kept as the client has it: during the other side's turn only the input lock keeps the
  // player's hands off.
  StartTable(false);
  StartGame(SIDE_BLACK, SIDE_RED);
  ClickSquare(0, 0);
  EXPECT_EQ(scene->m_PendingFrom, nullptr);
  ClickSquare(9, 0);
  EXPECT_EQ(scene->m_PendingFrom, &scene->m_Board.m_Cells[9][0]);
}

TEST_F(ClickTest, OfflineTheMoveAnimatesAtOnce) {
  StartTable(false);
  StartGame(SIDE_RED);
  scene->m_SendMove = nullptr;
  ClickSquare(6, 0);
  ClickSquare(5, 0);
  EXPECT_TRUE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  FinishAnimation();
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 1);
  EXPECT_EQ(scene->m_Board.Cell(5, 0).type, PIECE_SOLDIER);
}

}  // namespace

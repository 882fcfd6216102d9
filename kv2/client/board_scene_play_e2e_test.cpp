// Play on the hosted board scene under virtual time: clicks through the engine window select
// and send moves, the server's echo animates and commits them, the click tables of both own
// sides in both views, and the faults of echoes that come early, twice or refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv2/client/board_table_fixture.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/move_notation.h"
#include "platform/text/gbk.h"

namespace {

using kv2::testing::BoardTableTest;
using kv2::testing::SceneDriver;
using kv2::testing::SentMove;

std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }

class PlayTest : public BoardTableTest {};

TEST_F(PlayTest, AMoveIsSelectedSentEchoedAnimatedAndCommitted) {
  StartTable(false);
  StartGame(SIDE_RED);
  ClearSounds();

  // The red cannon on the right file (row 7, column 7) to the centre.
  ClickSquare(7, 7);
  EXPECT_EQ(scene->m_PendingFrom, &scene->m_Board.m_Cells[7][7]);
  EXPECT_EQ(PlayedIndices(), (std::vector<int>{SOUND_SELECT}));
  ClickSquare(7, 4);
  ASSERT_EQ(SceneDriver::SentMoves().size(), 1u);
  EXPECT_EQ(SceneDriver::SentMoves()[0],
            (SentMove{BoardCell{7, 7, SIDE_RED, PIECE_CANNON}, BoardCell{7, 4, SIDE_NONE, PIECE_NONE}}));
  EXPECT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED));
  EXPECT_EQ(scene->m_PendingFrom, &scene->m_Board.m_Cells[7][7]) << "the selection stays";

  // Nothing moves until the server echoes the move.
  session.Tick(10);
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 0);
  EXPECT_EQ(scene->m_Board.Cell(7, 7).type, PIECE_CANNON);
  EXPECT_TRUE(HistoryRows().empty());

  driver->MoveNotify(7, 7, 7, 4);
  EXPECT_TRUE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  EXPECT_FLOAT_EQ(scene->m_MoveVelocityX, (scene->ColToX(4) - scene->ColToX(7)) / 0.3f);
  session.Tick(5);  // 0.2 s of the 0.3 s the move lasts
  EXPECT_TRUE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 0);
  session.Tick(3);
  EXPECT_FALSE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 1);
  EXPECT_EQ(scene->m_Board.Cell(7, 4).type, PIECE_CANNON);
  EXPECT_EQ(scene->m_PendingFrom, nullptr);
  ASSERT_EQ(HistoryRows().size(), 1u);
  EXPECT_EQ(Utf8(HistoryRows()[0]), "一　　红　炮二平五");
  EXPECT_EQ(PlayedIndices(), (std::vector<int>{SOUND_SELECT, SOUND_PIECE_DOWN}));
}

TEST_F(PlayTest, TheClientLogicsCallbackSendsTheMoveAs308) {
  StartTable(false);
  StartGame(SIDE_RED);
  scene->m_SendMove = &CClientLogic::SendMove;
  session.services.sentGameLogic.clear();
  ClickSquare(9, 1);  // the left horse
  ClickSquare(7, 2);
  ASSERT_EQ(session.services.sentGameLogic.size(), 1u);
  const auto& sent = session.services.sentGameLogic[0];
  EXPECT_EQ(sent.subType, static_cast<uint32_t>(MSG_MOVE));
  // Two cells of four bytes: row, column, side, type; the target as it stands (empty).
  EXPECT_EQ(sent.payload, (std::vector<uint8_t>{9, 1, SIDE_RED, PIECE_HORSE, 7, 2, 0, 0}));
  EXPECT_TRUE(scene->HasFlag(SCENE_INPUT_LOCKED));
  EXPECT_EQ(scene->m_Board.GetMoveCount(), 0);
}

TEST_F(PlayTest, FacingGeneralsAreRefusedWithASystemLine) {
  StartTable(false);
  StartGame(SIDE_RED);
  // Clear the centre file between the generals but for the red soldier, then try to move it
  // sideways off the file.
  SetPosition("3k5/9/9/9/9/9/3P5/9/9/3K5 w");
  ClickSquare(6, 3);
  ClickSquare(5, 3);  // forward: fine
  ASSERT_EQ(SceneDriver::SentMoves().size(), 1u);
  scene->ClearFlag(SCENE_INPUT_LOCKED);
  SetPosition("3k5/9/9/9/3P5/9/9/9/9/3K5 w");
  ClickSquare(4, 3);
  ClickSquare(4, 2);  // sideways across the river: the generals would face each other
  EXPECT_EQ(SceneDriver::SentMoves().size(), 1u);
  ASSERT_NE(scene->m_TextBox, nullptr);
  EXPECT_NE(Utf8(scene->m_TextBox->Text()).find("[系统]系统不允许对将"), std::string::npos)
      << Utf8(scene->m_TextBox->Text());
}

}  // namespace

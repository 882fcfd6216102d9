// The sounds of moves as the recording sound device hears them: each piece's move, a soldier
// at home and across the river, a cannon's and any other capture (its second sound at least
// 0.2 s after the first), a captured general, and the check voice of whoever gave check.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kv2/client/board_table_fixture.h"
#include "kv2/client/dialog_stack.h"
#include "testsupport/coord_move.h"

namespace {

using kv2::testing::BoardTableTest;

struct SoundCase {
  const char* what;
  const char* fen;
  const char* move;  // coordinate move
  uint8_t voiceSelf, voiceOpponent;
  std::vector<int> heard;
  bool stopsMoveSound;  // a check cuts the move's own sound short
};

const SoundCase kCases[] = {
    {"chariot", "4k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a5", 0, 0, {SOUND_CHARIOT_MOVE}, false},
    {"horse", "4k4/9/9/9/9/9/9/9/9/1N1K5 w", "b0c2", 0, 0, {SOUND_HORSE_MOVE}, false},
    {"soldier at home", "4k4/9/9/9/9/9/P8/9/9/3K5 w", "a3a4", 0, 0, {SOUND_SOLDIER_MOVE}, false},
    {"soldier across the river", "4k4/9/9/9/9/P8/9/9/9/3K5 w", "a4a5", 0, 0,
     {SOUND_SOLDIER_ACROSS}, false},
    {"black soldier across the river", "4k4/9/9/9/p8/9/9/9/9/3K5 b", "a5a4", 0, 0,
     {SOUND_SOLDIER_ACROSS}, false},
    {"general", "4k4/9/9/9/9/9/9/9/9/3K5 w", "d0d1", 0, 0, {SOUND_PIECE_DOWN}, false},
    {"cannon capture", "4k4/9/9/9/9/9/9/1C1n1p3/9/3K5 w", "b2f2", 0, 0, {SOUND_CANNON_CAPTURE},
     false},
    {"chariot capture", "4k4/9/9/9/9/9/9/9/9/Rn1K5 w", "a0b0", 0, 0,
     {SOUND_PIECE_DOWN, SOUND_CAPTURE_SECOND}, false},
    {"general captured", "R3k4/9/9/9/9/9/9/9/9/3K5 w", "a9e9", 1, 1, {}, false},
    {"own check, male voice", "4k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a9", 1, 0,
     {SOUND_CHARIOT_MOVE, SOUND_CHECK_MALE}, true},
    {"own check, female voice", "4k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a9", 0, 1,
     {SOUND_CHARIOT_MOVE, SOUND_CHECK_FEMALE}, true},
    {"opponent's check, male voice", "r2k5/9/9/9/9/9/9/9/9/4K4 b", "a9a0", 0, 1,
     {SOUND_CHARIOT_MOVE, SOUND_CHECK_MALE}, true},
    {"opponent's check, female voice", "r2k5/9/9/9/9/9/9/9/9/4K4 b", "a9a0", 1, 0,
     {SOUND_CHARIOT_MOVE, SOUND_CHECK_FEMALE}, true},
    {"check by a cannon's plain move", "4k4/9/9/9/9/9/9/9/4P4/1C3K3 w", "b0e0", 1, 0,
     {SOUND_PIECE_DOWN, SOUND_CHECK_MALE}, false},
};

class SoundTest : public BoardTableTest {};

TEST_F(SoundTest, EachMoveMakesItsSound) {
  StartTable(false);
  for (const SoundCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto move = testsupport::ParseCoordMove(c.move);
    ASSERT_TRUE(move.has_value());
    StartGame(SIDE_RED, c.fen[std::string(c.fen).size() - 1] == 'b' ? SIDE_BLACK : SIDE_RED);
    SetPosition(c.fen);
    scene->m_VoiceSelf = c.voiceSelf;
    scene->m_VoiceOpponent = c.voiceOpponent;
    // The move commits on the next frame, while its own sound still plays.
    scene->m_Layout.Chess_Move_Time = 0;
    ClearSounds();
    PlayMove(move->fromRow, move->fromCol, move->toRow, move->toCol);
    session.Tick(15);  // the second sound of a capture comes later
    EXPECT_EQ(scene->m_Board.GetMoveCount(), 1);
    EXPECT_EQ(PlayedIndices(), c.heard);
    const auto played = Played();
    const auto stopped = Stopped();
    const bool cut = !played.empty() &&
                     std::find(stopped.begin(), stopped.end(), played[0].channel) != stopped.end();
    EXPECT_EQ(cut, c.stopsMoveSound);
  }
}

TEST_F(SoundTest, ACaptureSoundsTwiceAtLeastAFifthOfASecondApart) {
  StartTable(false);
  StartGame(SIDE_RED);
  SetPosition("4k4/9/9/9/9/9/9/9/9/Rn1K5 w");
  ClearSounds();
  driver->MoveNotify(9, 0, 9, 1);
  session.Tick(20);
  const auto played = Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].index, SOUND_PIECE_DOWN);
  EXPECT_EQ(played[1].index, SOUND_CAPTURE_SECOND);
  EXPECT_GE(played[1].time - played[0].time, 200u);
  EXPECT_LE(played[1].time - played[0].time, 280u);
}

TEST_F(SoundTest, SoundsOffOrWithoutAFilePlayNothing) {
  StartTable(false);
  StartGame(SIDE_RED);
  scene->ClearFlag(SCENE_SOUND_ON);
  EXPECT_EQ(scene->PlaySound(SOUND_SELECT), 0u);
  scene->SetFlag(SCENE_SOUND_ON);
  EXPECT_NE(scene->PlaySound(SOUND_SELECT), 0u);
  EXPECT_EQ(scene->PlaySound(SOUND_COUNT), 0u);
  EXPECT_EQ(scene->PlaySound(-1), 0u);
}

TEST_F(SoundTest, TheGameStartsWithItsSound) {
  StartTable(false);
  ClearSounds();
  driver->StartGame(SIDE_RED, SIDE_RED);
  EXPECT_EQ(PlayedIndices(), (std::vector<int>{SOUND_BEGIN}));
}

TEST_F(SoundTest, TheTableGoesWithItsMusicAndItsWorker) {
  StartTable(false);
  StartGame(SIDE_RED);
  scene->SetFlag(SCENE_MUSIC_ON);
  session.Tick();
  ASSERT_NE(scene->m_MusicChannel, 0u);
  const auto channel = static_cast<platform::audio::ChannelId>(scene->m_MusicChannel);
  // A capture leaves its second sound waiting on the worker.
  SetPosition("4k4/9/9/9/9/9/9/9/9/Rn1K5 w");
  driver->MoveNotify(9, 0, 9, 1);
  session.Tick();
  ASSERT_TRUE(scene->m_Scheduler.IsRunning());
  ClearSounds();
  CloseDialog(scene->GetStackIndex());  // the stack deletes the scene; the engine stays
  scene = nullptr;
  const auto stopped = Stopped();
  EXPECT_NE(std::find(stopped.begin(), stopped.end(), channel), stopped.end());
  EXPECT_TRUE(PlayedIndices().empty()) << "the waiting sound never plays";
}

}  // namespace

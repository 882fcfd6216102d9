// The sound a move makes, from the rules' answer, the piece and the captured piece, and the
// sound files' paths.
#include "kv2/client/scene_sounds.h"

#include <gtest/gtest.h>

#include "kv2/client/board_model.h"
#include "kv2/client/testing/board_setup.h"
#include "platform/text/gbk.h"
#include "testsupport/coord_move.h"
#include "testsupport/position.h"

namespace {

// One position, one move in it and the expected sound. An expected value of {} is the default
// MoveSound: kind None, index -1.
struct SoundCase {
  const char* name;
  const char* fen;
  const char* move;  // coordinate move
  MoveSound expected;
};

using Kind = MoveSound::Kind;

// Ranks count up from red's side while the model's rows count down, so rank r is row 9 - r: "a4a5"
// leaves row 5 for row 4, which is red's crossing. The capture by the cannon on f2 needs the horse
// on d2 as its screen, and the one on e9 the horse on e7.
const SoundCase kCases[] = {
    {"chariot", "4k4/9/9/9/9/9/9/9/9/R2K5 w", "a0a5", {Kind::Play, SOUND_CHARIOT_MOVE, true}},
    {"horse", "4k4/9/9/9/9/9/9/9/9/1N1K5 w", "b0c2", {Kind::Play, SOUND_HORSE_MOVE, true}},
    {"red soldier at home", "4k4/9/9/9/9/9/P8/9/9/3K5 w", "a3a4",
     {Kind::Play, SOUND_SOLDIER_MOVE, true}},
    {"red soldier crossing", "4k4/9/9/9/9/P8/9/9/9/3K5 w", "a4a5",
     {Kind::Play, SOUND_SOLDIER_ACROSS, true}},
    {"red soldier along row 4", "4k4/9/9/9/P8/9/9/9/9/3K5 w", "a5b5",
     {Kind::Play, SOUND_SOLDIER_MOVE, true}},
    {"black soldier crossing", "4k4/9/9/9/p8/9/9/9/9/3K5 b", "a5a4",
     {Kind::Play, SOUND_SOLDIER_ACROSS, true}},
    {"black soldier at home", "4k4/9/9/p8/9/9/9/9/9/3K5 b", "a6a5",
     {Kind::Play, SOUND_SOLDIER_MOVE, true}},
    {"general", "4k4/9/9/9/9/9/9/9/9/3K5 w", "d0d1", {Kind::Play, SOUND_PIECE_DOWN, false}},
    {"elephant", "4k4/9/9/9/9/9/9/9/9/2BK5 w", "c0e2", {Kind::Play, SOUND_PIECE_DOWN, false}},
    {"advisor", "4k4/9/9/9/9/9/9/9/9/3AK4 w", "d0e1", {Kind::Play, SOUND_PIECE_DOWN, false}},
    {"cannon", "4k4/9/9/9/9/9/9/1C7/9/3K5 w", "b2e2", {Kind::Play, SOUND_PIECE_DOWN, false}},
    {"cannon capture", "4k4/9/9/9/9/9/9/1C1n1p3/9/3K5 w", "b2f2",
     {Kind::Play, SOUND_CANNON_CAPTURE, false}},
    {"chariot capture", "4k4/9/9/9/9/9/9/9/9/Rn1K5 w", "a0b0",
     {Kind::CaptureTask, SOUND_PIECE_DOWN, false}},
    {"soldier capture", "4k4/9/9/9/9/9/p8/P8/9/3K5 w", "a2a3",
     {Kind::CaptureTask, SOUND_PIECE_DOWN, false}},
    {"general captured by a chariot", "R3k4/9/9/9/9/9/9/9/9/3K5 w", "a9e9", {}},
    {"general captured by a cannon", "4k4/9/4n4/9/9/9/9/4C4/9/3K5 w", "e2e9", {}},
    {"refused move", "4k4/9/9/9/9/9/9/9/9/R2K5 w", "a0b1", {}},
    {"piece of the side not to move", "4k4/9/9/9/9/9/9/9/9/R2K5 b", "a0a5", {}},
};

TEST(MoveSound, ChosenByPieceAndAnswer) {
  for (const SoundCase& c : kCases) {
    // Adds the row's name to each failure below, including those from the ASSERT lines, which end
    // the whole test rather than just this row.
    SCOPED_TRACE(c.name);
    auto position = testsupport::ParseFen(c.fen);
    ASSERT_TRUE(position.has_value());
    CBoardModel board;
    std::string error;
    ASSERT_TRUE(kv2::testing::SetupPosition(board, *position, error)) << error;
    auto move = testsupport::ParseCoordMove(c.move);
    ASSERT_TRUE(move.has_value());
    // The cells come from the board itself, though ChooseMoveSound takes only row and column from
    // them and looks the pieces up again.
    const BoardCell& from = board.Cell(move->fromRow, move->fromCol);
    const BoardCell& to = board.Cell(move->toRow, move->toCol);
    EXPECT_EQ(ChooseMoveSound(board, from, to), c.expected);
  }
}

TEST(MoveSound, OffBoardCellsMakeNone) {
  CBoardModel board;
  board.NewGame(SIDE_RED, 0, 0, 0);
  // Here the starting square is off the board; in the next line only the destination is, so each
  // half of the check is tested by itself.
  EXPECT_EQ(ChooseMoveSound(board, BoardCell{10, 0, 1, 2}, BoardCell{5, 0, 0, 0}), MoveSound{});
  EXPECT_EQ(ChooseMoveSound(board, BoardCell{9, 0, 1, 2}, BoardCell{5, -1, 0, 0}), MoveSound{});
}

TEST(SoundTable, PathsUnderTheInstallDirectory) {
  // Paths are GBK, so one with Chinese characters is converted before it is compared with the
  // UTF-8 literal; the plain ASCII path below needs no conversion.
  EXPECT_EQ(platform::text::GbkToUtf8(SoundFilePath("C:\\Game\\", "Dravo", SOUND_CHECK_MALE)),
            "C:\\Game\\sound\\Dravo\\男声将军.ogg");
  EXPECT_EQ(SoundFilePath("C:\\Game\\", "Dravo", SOUND_BEGIN), "C:\\Game\\sound\\Dravo\\Begin.wav");
  EXPECT_EQ(platform::text::GbkToUtf8(SoundFileName(SOUND_DRAW)), "和棋.ogg");
  // SOUND_COUNT is the first index past the table. The whole path is empty then, not a directory
  // without a file name.
  EXPECT_EQ(SoundFilePath("C:\\Game\\", "Dravo", SOUND_COUNT), "");
  EXPECT_EQ(SoundFilePath("C:\\Game\\", "Dravo", -1), "");
  // The name array is sized by SOUND_COUNT, so a forgotten entry would still compile and be an
  // empty string; this loop finds it.
  for (int i = 0; i < SOUND_COUNT; ++i) EXPECT_FALSE(SoundFileName(i).empty()) << i;
}

}  // namespace

// The board scene's sound effects: the table of sound files by index, the path of one, and
// which effect a move makes.
#pragma once

#include <string>

#include "kv2/client/board_types.h"

class CBoardModel;

// Indices into the sound table.
enum : int {
  SOUND_BEGIN = 0,
  SOUND_CHECK_MALE = 1,
  SOUND_CHECK_FEMALE = 2,
  SOUND_CAPTURE_SECOND = 3,
  SOUND_PIECE_DOWN = 4,
  SOUND_SELECT = 5,
  SOUND_WIN = 6,
  SOUND_LOSE = 7,
  SOUND_SOLDIER_MOVE = 8,
  SOUND_SOLDIER_ACROSS = 9,
  SOUND_CANNON_CAPTURE = 10,
  SOUND_CHARIOT_MOVE = 11,
  SOUND_HORSE_MOVE = 12,
  SOUND_DRAW = 13,
  SOUND_COUNT = 14,
};

// The file of a sound (GBK); empty outside the table.
const std::string& SoundFileName(int index);
// "<install directory>sound\<game short name>\<file>", or "" outside the table.
std::string SoundFilePath(const char* installDirectory, const char* shortName, int index);

// The effect of a move as it starts to animate.
struct MoveSound {
  enum class Kind {
    None,         // a captured general, or a move the rules refuse
    Play,         // `index` once
    CaptureTask,  // sound 4, then 0.2 s later sound 3
  };
  Kind kind = Kind::None;
  int index = -1;
  // The chariot, horse and soldier moves keep their channel (a check stops it).
  bool keepChannel = false;
  bool operator==(const MoveSound&) const = default;
};

// By the model's answer for the move from `from` to `to` (squares of the model's board).
MoveSound ChooseMoveSound(const CBoardModel& board, const BoardCell& from, const BoardCell& to);

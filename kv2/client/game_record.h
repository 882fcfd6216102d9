// The game record file (".mxq"): a Windows ini file with a section DATA for programs and a
// section TEXT with the same facts in Chinese for people, written from the game on the board
// and what the two player panels show.
//
// The file is written beside the target under a temporary name, every write checked, and then
// renamed over the target, so a failed save never costs the file that was there.
#pragma once

#include <string>
#include <vector>

#include "kv2/client/board_types.h"

// What a player panel shows, as the record keeps it.
struct RecordPlayer {
  std::string name;
  std::string grade;      // the score title
  std::string face;       // "share\face\<n>.bmp"
  std::string scoreText;  // "积分：<n>"
};

struct GameRecordFacts {
  GameStateRecord state;
  int ownSide = SIDE_NONE;
  // The board's overall result (1 red won, 2 black won, 3 draw, 0 none) and red's and
  // black's reason codes.
  int result[3] = {};
  // The result the server announced for this game (1-3), 0 when none. It stands in for the
  // board's result when the board has none (resignations, agreed draws, time-outs decided
  // by the server).
  int serverResult = 0;
  RecordPlayer self;
  RecordPlayer opponent;
  std::string date;  // "%Y-%m-%d %H:%M:%S", local time
};

struct RecordEntry {
  const char* section;  // "DATA" or "TEXT"
  std::string key;      // GBK
  std::string value;    // GBK
};

// The local time now as the record's date.
std::string RecordDateText();

// The keys in the order they are written: each DATA key followed by its TEXT twin where it
// has one; per move Step_i, Data_i, Time_i and then TEXT i. The own colour's player keys come
// first. CR, LF and NUL in the players' texts become blanks.
std::vector<RecordEntry> BuildGameRecord(const GameRecordFacts& facts);

// Writes the record to `path` (a Windows name). False, with the old file (if any) left as it
// was, when the target is read-only, the folder cannot take a file, or any write fails.
bool WriteGameRecordFile(const char* path, const GameRecordFacts& facts);

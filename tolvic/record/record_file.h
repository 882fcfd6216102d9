// The record file of a tolvic game (".rqm"): the side that was at the bottom (0 red, 1
// black), then the board's history, 7 bytes a move (HistoryMove), no header beyond that byte
// and no checksum. Coordinates are the writer's screen squares, so a reader starts from the
// start position with that side at the bottom.
//
// A record is outside input: the reader takes a file only when every move is one the board
// can hold (squares on the board, the moving piece the one on its source, the captured byte
// the one on its target) and refuses the whole file otherwise. The writer keeps at most 499
// moves, the most a reader ever gets.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tolvic/board/history_move.h"

namespace tolvic {

constexpr size_t kRecordMaxMoves = 499;

struct RecordGame {
  int ownSide = 0;
  std::vector<HistoryMove> moves;
};

// The bytes of a record; moves beyond the first 499 are left out (`dropped` says how many).
std::vector<uint8_t> EncodeRecord(int ownSide, const std::vector<HistoryMove>& history,
                                  size_t* dropped = nullptr);

enum class RecordRead {
  kRead,
  kIgnored,  // not 1 more than a multiple of 7: not a record at all, nothing said
  kRefused,  // the shape of a record with content no board can hold (`why` says what)
};
// Reads `bytes` and replays the moves on a start position as the reader does (no rule
// applied, every byte checked).
RecordRead DecodeRecord(std::span<const uint8_t> bytes, RecordGame& out, std::string* why = nullptr);

// The board's squares after `game` from the start position (screen orientation of its side).
BoardSquares ReplayRecord(const RecordGame& game);

// A record's file name from a game's name (GBK): "new" when empty; per character, each of
// / \ : * ? " < > | and every control byte becomes "_" (the trail bytes of double-byte
// characters are kept as they are); at most 200 bytes, cut on a character.
std::string RecordFileName(const std::string& name);

// The start folder of the record reader and of the text export: the host program's path
// with its last four characters (the extension and its dot) made a backslash.
std::string RecordReaderFolder();

// The move list as the text export writes it: each line, then "\r\n".
std::string ExportLines(const std::vector<std::string>& lines);

}  // namespace tolvic

// The record file dravo-kv2 saves (.mxq, an ini file in GBK) read back against the game that
// was played: DATA's STEPS, Step_i (from row, from column, to row, to column), Data_i (the
// moving piece's side and type, then the captured one's, 0,0 for none) and RESULT (1 red won,
// 2 black won, 3 draw), and TEXT's move i against the kv2 rules notation of that ply.
#pragma once

#include <string>
#include <vector>

#include "tools/dravo-table/kv2_board.h"

namespace dravo_table {

// Why the record at `path` (a Linux path) differs from the plies; empty when it holds them.
// A negative `result` leaves RESULT unread.
std::string CheckKv2Record(const std::string& path, const std::vector<Kv2Board::Ply>& plies, int result);

// The file the client saves for a record name given on the command line: the save dialog adds
// ".mxq" to a name without an extension, so "game" is saved as "game.mxq".
std::string Kv2RecordName(const std::string& path);

}  // namespace dravo_table

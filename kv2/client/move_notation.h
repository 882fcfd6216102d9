// The texts derived from the board: piece names, the skin's sprite names, the Chinese
// notation of a move with its move number, side names and result texts. All GBK.
#pragma once

#include <array>
#include <string>

#include "kv2/client/board_types.h"

// Empty for type 0, a type above 7, or a side other than red or black.
const std::string& GetPieceName(int side, int type);
const std::string& GetPieceSpriteName(int side, int type);

// "炮二平五"; with moveNumber > 0 prefixed by the number, spacing and the side word
// ("五　　红　炮二平五"). Of `to` only the row and column are read. A move whose fields are
// out of range (side, type, squares) gives the empty text.
std::string FormatMoveText(const BoardCell& from, const BoardCell& to, int moveNumber);

// By side: "", "红方", "黑方"; empty for any other side.
const std::string& GetSideName(int side);

// The 13 result texts by result code.
const std::array<std::string, 13>& ResultTextTable();
// A reader's view of the table: codes below 0 and of 12 or more give the empty text.
const std::string& GetResultText(int code);

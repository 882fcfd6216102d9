/*
 * Turns board cells, sides and result codes into GBK texts by indexing fixed tables. The literals
 * are UTF-8 and pass once through GbkTable on first use, while the sprite names are plain ASCII.
 * Single lookups return references into function-local statics, so those references stay valid
 * after the call. FormatMoveText checks the piece and both squares first, since its later table
 * lookups have no range checks of their own, then builds the move text and puts the number prefix
 * in front.
 */
#include "kv2/client/move_notation.h"

#include <cstdlib>

#include "platform/text/gbk.h"

namespace {

using platform::text::Utf8ToGbk;

// N comes from the braced list, so a numeral table with a missing entry no longer matches its
// function's return type and fails to compile.
template <size_t N>
std::array<std::string, N> GbkTable(const char* const (&utf8)[N]) {
  std::array<std::string, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = Utf8ToGbk(utf8[i]);
  return out;
}

// Lookups return references, so even the empty answer needs an object that outlives the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

// Guards the index type - 1 into the seven-entry name tables: types 1 to 7 become 0 to 6.
bool KnownPiece(int side, int type) {
  return IsPlayingSide(side) && type >= PIECE_GENERAL && type <= PIECE_SOLDIER;
}

// Index 0-9: the digits of move numbers.
const std::array<std::string, 10>& NotationNumerals() {
  static const auto t = GbkTable({"○", "一", "二", "三", "四", "五", "六", "七", "八", "九"});
  return t;
}

// Red step counts, index 0-8 for 1-9 steps.
const std::array<std::string, 9>& RedStepNumerals() {
  static const auto t = GbkTable({"一", "二", "三", "四", "五", "六", "七", "八", "九"});
  return t;
}

// Red files by column: the file number is 9 - column.
const std::array<std::string, 9>& RedFileNumerals() {
  static const auto t = GbkTable({"九", "八", "七", "六", "五", "四", "三", "二", "一"});
  return t;
}

// Black files by column (file number column + 1) and black step counts.
const std::array<std::string, 9>& BlackFileDigits() {
  static const auto t = GbkTable({"１", "２", "３", "４", "５", "６", "７", "８", "９"});
  return t;
}

}  // namespace

const std::string& GetPieceName(int side, int type) {
  static const auto red = GbkTable({"帅", "车", "马", "相", "仕", "炮", "兵"});
  static const auto black = GbkTable({"将", "车", "马", "象", "士", "炮", "卒"});
  if (!KnownPiece(side, type)) return Empty();
  return (side == SIDE_RED ? red : black)[static_cast<size_t>(type - 1)];
}

const std::string& GetPieceSpriteName(int side, int type) {
  static const std::array<std::string, 7> red = {"Red_General", "Red_Chariot", "Red_Steed",
                                                 "Red_Premier", "Red_Guard",   "Red_Mortar",
                                                 "Red_Pawn"};
  static const std::array<std::string, 7> black = {"Black_General", "Black_Chariot", "Black_Steed",
                                                   "Black_Premier", "Black_Guard",   "Black_Mortar",
                                                   "Black_Pawn"};
  if (!KnownPiece(side, type)) return Empty();
  return (side == SIDE_RED ? red : black)[static_cast<size_t>(type - 1)];
}

std::string FormatMoveText(const BoardCell& from, const BoardCell& to, int moveNumber) {
  int side = from.side;
  if (!KnownPiece(side, from.type)) return std::string();
  if (!IsOnBoard(from.row, from.column) || !IsOnBoard(to.row, to.column)) return std::string();
  bool red = side == SIDE_RED;
  const auto& files = red ? RedFileNumerals() : BlackFileDigits();
  const auto& steps = red ? RedStepNumerals() : BlackFileDigits();
  const std::string& fromFile = files[static_cast<size_t>(from.column)];
  const std::string& toFile = files[static_cast<size_t>(to.column)];

  std::string text = GetPieceName(side, from.type) + fromFile;
  if (from.row == to.row) {
    text += GBK_TEXT("平") + toFile;
  } else {
    // Red advances toward row 0 and black toward row 9, so the same row change reads differently
    // for each side.
    bool forward = red ? to.row < from.row : to.row > from.row;
    text += forward ? GBK_TEXT("进") : GBK_TEXT("退");
    // These three change column whenever they change row, so the target file identifies the move.
    // A red horse from (9,7) to (7,6) ends with files[6], "三".
    if (from.type == PIECE_HORSE || from.type == PIECE_ELEPHANT || from.type == PIECE_ADVISOR) {
      text += toFile;
    } else {
      // The rows differ in this branch, so the distance is 1 to 9 and the index 0 to 8.
      text += steps[static_cast<size_t>(std::abs(to.row - from.row) - 1)];
    }
  }
  if (moveNumber <= 0) return text;

  std::string digits = std::to_string(moveNumber);
  std::string prefix;
  // Digits are written one by one without place words: 12 gives "一二" and 100 gives "一○○".
  for (char d : digits) prefix += NotationNumerals()[static_cast<size_t>(d - '0')];
  prefix += GBK_TEXT("　");
  // A second wide space gives one-digit numbers the width of two-digit ones. Numbers from 100 up
  // make the prefix wider.
  if (moveNumber < 10) prefix += GBK_TEXT("　");
  prefix += red ? GBK_TEXT("红　") : GBK_TEXT("黑　");
  return prefix + text;
}

const std::string& GetSideName(int side) {
  static const auto t = GbkTable({"", "红方", "黑方"});
  // Side 0 passes this test and gets the table's own empty entry.
  if (side < 0 || side > 2) return Empty();
  return t[static_cast<size_t>(side)];
}

const std::array<std::string, 13>& ResultTextTable() {
  static const auto t = GbkTable({"", "红胜", "黑胜", "和局", "管理员解散", "对家离开", "失败",
                                  "超时", "逃跑", "胜利", "胜利（对方超时）", "对家逃跑", "将军"});
  return t;
}

const std::string& GetResultText(int code) {
  // Entry 0 doubles as the answer for codes outside the range, so no separate empty string is
  // needed.
  if (code < 0 || code >= 12) return ResultTextTable()[0];
  return ResultTextTable()[static_cast<size_t>(code)];
}

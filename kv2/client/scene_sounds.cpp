/*
 * Maps sound indices to file names and paths, and picks the effect of a move by asking the board's
 * rules about it. The choice plays nothing itself; it returns a description for the caller to act
 * on.
 */
#include "kv2/client/scene_sounds.h"

#include <array>

#include "kv2/client/board_model.h"
#include "platform/text/gbk.h"

const std::string& SoundFileName(int index) {
  // Built on the first call. The order must match the SOUND_ constants, since the index is used
  // directly.
  static const std::array<std::string, SOUND_COUNT> names = {
      platform::text::Utf8ToGbk("Begin.wav"),
      platform::text::Utf8ToGbk("男声将军.ogg"),
      platform::text::Utf8ToGbk("女声将军.ogg"),
      platform::text::Utf8ToGbk("除炮外其它子吃子时.ogg"),
      platform::text::Utf8ToGbk("子落地.ogg"),
      platform::text::Utf8ToGbk("select.wav"),
      platform::text::Utf8ToGbk("胜利.ogg"),
      platform::text::Utf8ToGbk("失败的声音.ogg"),
      platform::text::Utf8ToGbk("兵卒移动.ogg"),
      platform::text::Utf8ToGbk("兵卒过河.ogg"),
      platform::text::Utf8ToGbk("炮吃子.ogg"),
      platform::text::Utf8ToGbk("车移动.ogg"),
      platform::text::Utf8ToGbk("马移动.ogg"),
      platform::text::Utf8ToGbk("和棋.ogg"),
  };
  // A static string, so that the returned reference stays valid for an index outside the table.
  static const std::string none;
  return index >= 0 && index < SOUND_COUNT ? names[index] : none;
}

std::string SoundFilePath(const char* installDirectory, const char* shortName, int index) {
  const std::string& file = SoundFileName(index);
  if (file.empty()) return {};
  std::string path = installDirectory != nullptr ? installDirectory : "";
  // No separator is added before "sound", so installDirectory must bring its own backslash.
  path += "sound\\";
  path += shortName != nullptr ? shortName : "";
  path += '\\';
  path += file;
  return path;
}

MoveSound ChooseMoveSound(const CBoardModel& board, const BoardCell& from, const BoardCell& to) {
  if (!IsOnBoard(from.row, from.column) || !IsOnBoard(to.row, to.column)) return {};
  const BoardCell& piece = board.Cell(from.row, from.column);
  const BoardCell& target = board.Cell(to.row, to.column);
  int code = board.CheckMove(from.row, from.column, to.row, to.column);
  if (code == MOVE_CAPTURE) {
    // Tested before the cannon, so a general taken by a cannon is silent too.
    if (target.type == PIECE_GENERAL) return {};
    if (piece.type == PIECE_CANNON) return {MoveSound::Kind::Play, SOUND_CANNON_CAPTURE, false};
    return {MoveSound::Kind::CaptureTask, SOUND_PIECE_DOWN, false};
  }
  if (code != MOVE_QUIET) return {};
  switch (piece.type) {
    case PIECE_CHARIOT:
      return {MoveSound::Kind::Play, SOUND_CHARIOT_MOVE, true};
    case PIECE_HORSE:
      return {MoveSound::Kind::Play, SOUND_HORSE_MOVE, true};
    case PIECE_SOLDIER: {
      // The row being left is enough: a soldier there has not crossed yet and can only step
      // forward. Red going from row 5 to 4 crosses; red moving sideways along row 4 does not.
      bool across = (piece.side == SIDE_RED && from.row == 5) ||
                    (piece.side == SIDE_BLACK && from.row == 4);
      return {MoveSound::Kind::Play, across ? SOUND_SOLDIER_ACROSS : SOUND_SOLDIER_MOVE, true};
    }
    default:
      return {MoveSound::Kind::Play, SOUND_PIECE_DOWN, false};
  }
}

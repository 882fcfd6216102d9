// NotationList: the moves of a game as Chinese notation, one entry per half-move, each with
// the display line of the window's move list ("红   1 - 炮二平五"). A move is written from
// the board before it is made. All texts are GBK.
//
// The game module adds entries on the network thread while the window walks the list on the
// GUI thread; every operation takes the list's own lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "hallclient/Common/Dravo_Logic/v_link.h"

class Dravo_Logic;

struct NotationEntry {
  char text[12] = {};  // piece part (4 bytes) and move part (4 bytes), NUL after byte 8
  char line[32] = {};  // "%s %3d - %s": colour word, the mover's move number, the text
  uint8_t type = 0;    // type number of the moving piece
  int32_t number = 0;  // the mover's move number, 1 for each side's first move
};

class NotationList {
 public:
  using Cursor = VLink<NotationEntry>::Node*;

  NotationList() = default;
  NotationList(const NotationList&) = delete;
  NotationList& operator=(const NotationList&) = delete;

  // Adds the entry of a move about to be made on `logic`; nothing for an empty from-square.
  void AddMove(const Dravo_Logic& logic, int fromX, int fromY, int toX, int toY);
  void Reset();
  // Takes the newest entry back (a move taken back); false when the list is empty.
  bool RemoveLast();
  // The display line of the next entry of the walk (a cursor of none starts at the head);
  // false, with the cursor none, after the last entry.
  bool GetNext(std::string& line, Cursor& cursor) const;

  uint32_t GetCount() const;
  uint32_t GetCapacity() const;
  int32_t GetRedCount() const;
  int32_t GetBlackCount() const;
  // The move text of entry `i` (0 oldest); empty when there is none.
  std::string GetText(uint32_t i) const;

  // The text builders. The piece part: the piece name and the file, or 前/后 and the name
  // for two pieces of one kind and colour on the file. False for a type that is no piece.
  static bool FormatPieceName(const Dravo_Logic& board, std::string& out, int type, int x, int y);
  static void FormatFileText(std::string& out, int x, bool red);
  static void FormatMoveText(std::string& out, int type, int fromX, int fromY, int toX, int toY);

 private:
  mutable std::mutex m_Lock;
  VLink<NotationEntry> m_Link;
  int32_t m_RedCount = 0;
  int32_t m_BlackCount = 0;
};

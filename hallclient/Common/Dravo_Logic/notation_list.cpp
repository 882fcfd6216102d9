/*
 * Writes a move as four Chinese characters and keeps the entries of a game with their display
 * lines. `AddMove` reads the moving piece from the board, has one builder append the piece part
 * and another the move part, and only then takes the lock to store and number the entry. It
 * therefore has to run before the move is made, while the piece still stands on its from-square.
 * The lock is not recursive, so code that holds it must work on the members directly and not call
 * another locking method of the list.
 */
#include "hallclient/Common/Dravo_Logic/notation_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "platform/text/gbk.h"

namespace {

// Expects the signed type. A type stored as a byte has to be cast back to `int8_t` first, or
// black's values would count as red.
bool IsRed(int type) { return type > 0; }

// The index is zero-based: 0 gives 一 and 8 gives 九. Anything outside 0-7 also ends at 九, so
// callers check the range. The result is a reference, which needs strings that outlive the call.
const std::string& RedNumeral(int i) {
  switch (i) {
    case 0:
      return GBK_TEXT("一");
    case 1:
      return GBK_TEXT("二");
    case 2:
      return GBK_TEXT("三");
    case 3:
      return GBK_TEXT("四");
    case 4:
      return GBK_TEXT("五");
    case 5:
      return GBK_TEXT("六");
    case 6:
      return GBK_TEXT("七");
    case 7:
      return GBK_TEXT("八");
    default:
      return GBK_TEXT("九");
  }
}

// Full-width digits take two bytes in GBK, like red's numerals, so the texts of both colours have
// the same length.
const std::string& BlackNumeral(int i) {
  switch (i) {
    case 0:
      return GBK_TEXT("１");
    case 1:
      return GBK_TEXT("２");
    case 2:
      return GBK_TEXT("３");
    case 3:
      return GBK_TEXT("４");
    case 4:
      return GBK_TEXT("５");
    case 5:
      return GBK_TEXT("６");
    case 6:
      return GBK_TEXT("７");
    case 7:
      return GBK_TEXT("８");
    default:
      return GBK_TEXT("９");
  }
}

// Name of a piece type; nothing for a type that is no piece.
const std::string* PieceName(int type) {
  // A black type is its kind minus 16, from -15 for the pawn to -9 for the king. Cannon, rook and
  // knight share one word for both colours; the other kinds differ.
  switch (type) {
    case 1:
      return &GBK_TEXT("兵");
    case 2:
      return &GBK_TEXT("炮");
    case 3:
      return &GBK_TEXT("车");
    case 4:
      return &GBK_TEXT("马");
    case 5:
      return &GBK_TEXT("相");
    case 6:
      return &GBK_TEXT("仕");
    case 7:
      return &GBK_TEXT("帅");
    case -15:
      return &GBK_TEXT("卒");
    case -14:
      return &GBK_TEXT("炮");
    case -13:
      return &GBK_TEXT("车");
    case -12:
      return &GBK_TEXT("马");
    case -11:
      return &GBK_TEXT("象");
    case -10:
      return &GBK_TEXT("士");
    case -9:
      return &GBK_TEXT("将");
    default:
      return nullptr;
  }
}

}  // namespace

void NotationList::FormatFileText(std::string& out, int x, bool red) {
  // On column 7 red reads 8 - 7 = 1, which is 二, and black reads index 7, which is ８. A column off
  // the board adds nothing.
  if (x < 0 || x > 8) return;
  // Each side counts the files from its own right.
  out += red ? RedNumeral(8 - x) : BlackNumeral(x);
}

// Walks the whole file for pieces of exactly this type, so a piece of the other colour does not
// count. An unknown type returns before anything is appended.
bool NotationList::FormatPieceName(const Dravo_Logic& board, std::string& out, int type, int x,
                                   int y) {
  const std::string* name = PieceName(type);
  if (!name) return false;
  int same = 0;
  int otherRank = -1;
  for (int r = 0; r <= 9; ++r) {
    if (board.GetPieceType(x, r) != type) continue;
    ++same;
    if (r != y) otherRank = r;
  }
  // Red rooks on rows 5 and 9: for the one on row 5 the other is at 9 > 5, so it is 前. For black
  // the test is reversed. This form names no file, which keeps the piece part at four bytes.
  if (same >= 2) {
    // 前 is the piece nearer the opponent's side.
    const bool front = IsRed(type) ? otherRank > y : !(otherRank > y);
    out += front ? GBK_TEXT("前") : GBK_TEXT("后");
    out += *name;
    return true;
  }
  out += *name;
  FormatFileText(out, x, IsRed(type));
  return true;
}

void NotationList::FormatMoveText(std::string& out, int type, int fromX, int fromY, int toX,
                                  int toY) {
  const bool red = IsRed(type);
  if (toY == fromY) {
    out += GBK_TEXT("平");
  } else {
    // Red advances towards row 0 and black towards row 9.
    const bool forward = red ? toY < fromY : toY > fromY;
    out += forward ? GBK_TEXT("进") : GBK_TEXT("退");
  }
  // A move that changes column is written with its target file, diagonal steps included; one that
  // stays on the file gives the number of rows instead. Black's cannon from row 2 to row 9 covers
  // 7, written ７.
  if (toX != fromX) {
    FormatFileText(out, toX, red);
  } else {
    const int distance = toY > fromY ? toY - fromY : fromY - toY;
    if (distance >= 1 && distance <= 9)
      out += red ? RedNumeral(distance - 1) : BlackNumeral(distance - 1);
  }
}

void NotationList::AddMove(const Dravo_Logic& logic, int fromX, int fromY, int toX, int toY) {
  const int type = logic.GetPieceType(fromX, fromY);
  if (type == 0) return;
  std::string text;
  if (!FormatPieceName(logic, text, type, fromX, fromY)) text.clear();
  FormatMoveText(text, type, fromX, fromY, toX, toY);

  // The text is finished before this point, since the builders use no state of the list, so the
  // lock is held just for storing.
  std::lock_guard<std::mutex> lock(m_Lock);
  auto* node = m_Link.Add();
  // Leaves before either count is raised, so a failed add uses up no number.
  if (!node) return;
  NotationEntry& e = node->value;
  // Clearing the entry puts zeros behind the text: at most 8 of its 12 bytes are copied below,
  // without a terminator, and the line is then formatted from it as a C string.
  e = NotationEntry{};
  e.type = static_cast<uint8_t>(type);
  std::memcpy(e.text, text.data(), std::min<size_t>(text.size(), 8));
  e.number = IsRed(type) ? ++m_RedCount : ++m_BlackCount;
  std::snprintf(e.line, sizeof e.line, "%s %3d - %s",
                (IsRed(type) ? GBK_TEXT("红") : GBK_TEXT("黑")).c_str(), static_cast<int>(e.number),
                e.text);
}

void NotationList::Reset() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Link.Reset();
  m_RedCount = m_BlackCount = 0;
}

// Lowers the mover's count before unlinking, while the entry can still be read, so the next move
// of that colour gets the same number again.
bool NotationList::RemoveLast() {
  std::lock_guard<std::mutex> lock(m_Lock);
  auto* last = m_Link.Last();
  if (!last) return false;
  // The stored byte 0xF7 is 247, which would pass for red; as a signed byte it is -9 again.
  if (IsRed(static_cast<int8_t>(last->value.type))) {
    --m_RedCount;
  } else {
    --m_BlackCount;
  }
  return m_Link.RemoveLast();
}

// The lock covers one step of the walk, so the list may change between two calls. The line is
// copied out, which lets the caller use it without the lock.
bool NotationList::GetNext(std::string& line, Cursor& cursor) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  auto* node = m_Link.Next(cursor);
  if (!node) return false;
  line = node->value.line;
  return true;
}

uint32_t NotationList::GetCount() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Link.GetCount();
}

uint32_t NotationList::GetCapacity() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Link.GetCapacity();
}

int32_t NotationList::GetRedCount() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_RedCount;
}

int32_t NotationList::GetBlackCount() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_BlackCount;
}

// Walks from the oldest entry each time, so the cost grows with `i`.
std::string NotationList::GetText(uint32_t i) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  Cursor cursor = nullptr;
  for (uint32_t k = 0; k < m_Link.GetCount(); ++k) {
    auto* node = m_Link.Next(cursor);
    if (!node) break;
    if (k == i) return node->value.text;
  }
  return std::string();
}

/*
 * Turns received payload bytes into message structs and writes two of the client's own payloads.
 * LoadPayload fills a buffer and sets it to the start, then one reader takes the fields in wire
 * order, with small helpers checking clocks, cells and sides. Readers that decode fields fill a
 * local struct and assign it to the caller's only after the last check. The buffer's error bits
 * stay set once raised, so a chain of reads can share one HasError test.
 */
#include "kv2/client/game_messages.h"

#include <cmath>

namespace {

// Sides as the server sends them: a side that moves or starts is red or black; the own side
// may also be 0 (watching).
bool IsMovingSide(int32_t side) { return side == SIDE_RED || side == SIDE_BLACK; }
bool IsOwnSide(int32_t side) { return side >= SIDE_NONE && side <= SIDE_BLACK; }

// A clock value read from outside: non-finite values make the payload invalid; finite ones
// are kept within 0 .. kMaxClockSeconds so later conversions to whole seconds stay defined.
bool ReadClock(CGameMsgBuffer& buffer, float& value) {
  float v = 0;
  if (buffer.ReadFloat(v).HasError()) return false;
  // This test has to precede the range limit: NaN fails both comparisons there and would come
  // through unchanged, and an infinity would become 0 or kMaxClockSeconds.
  if (!std::isfinite(v)) {
    buffer.MarkReadError();
    return false;
  }
  value = v < 0 ? 0.0f : (v > kMaxClockSeconds ? kMaxClockSeconds : v);
  return true;
}

// A failure can leave earlier entries already overwritten, so the callers pass the array of a
// local struct.
bool ReadClocks(CGameMsgBuffer& buffer, float (&clocks)[CLOCK_COUNT]) {
  for (float& c : clocks) {
    if (!ReadClock(buffer, c)) return false;
  }
  return true;
}

// The cell is stored before it is checked, so after a false result it may hold the refused value;
// callers read into a local record.
bool ReadValidCell(CGameMsgBuffer& buffer, BoardCell& cell) {
  if (buffer.ReadCell(cell).HasError()) return false;
  if (!IsValidCell(cell)) {
    buffer.MarkReadError();
    return false;
  }
  return true;
}

bool Refuse(CGameMsgBuffer& buffer) {
  buffer.MarkReadError();
  return false;
}

}  // namespace

bool ReadMoveList(CGameMsgBuffer& buffer, std::vector<MoveRecord>& moves) {
  uint32_t count = 0;
  buffer.ReadUInt32(count);
  if (buffer.HasError()) return false;
  std::vector<MoveRecord> records;  // never sized from the count: it comes from outside
  // Each pass uses up 12 bytes or returns, so the payload bounds the loop whatever the count says:
  // a full 30720-byte buffer has room for fewer than 2560 records.
  for (uint32_t i = 0; i < count; ++i) {
    MoveRecord m{};
    if (!ReadValidCell(buffer, m.from) || !ReadValidCell(buffer, m.to)) return false;
    buffer.ReadUInt32(m.elapsedSeconds);
    if (buffer.HasError()) return false;
    records.push_back(m);
  }
  moves = std::move(records);
  return true;
}

bool ReadGameState(CGameMsgBuffer& buffer, GameStateRecord& state) {
  GameStateRecord s;
  int32_t firstSide = 0;
  buffer.ReadInt32(firstSide);
  if (buffer.HasError()) return false;
  if (!IsMovingSide(firstSide)) return Refuse(buffer);
  s.firstSide = firstSide;
  // Moves precede clocks on the wire; the || keeps that order and stops at the first failure.
  if (!ReadMoveList(buffer, s.moves) || !ReadClocks(buffer, s.clocks)) return false;
  state = std::move(s);
  return true;
}

bool ReadMsgEmpty(CGameMsgBuffer& buffer, MsgEmpty&) { return !buffer.HasError(); }

bool ReadMsgGameState(CGameMsgBuffer& buffer, MsgGameState& out) {
  MsgGameState m;
  buffer.ReadInt32(m.ownSide);
  // On a short read ownSide keeps its default 0, which is a valid own side, so this test must come
  // before the range test.
  if (buffer.HasError()) return false;
  if (!IsOwnSide(m.ownSide)) return Refuse(buffer);
  if (!ReadGameState(buffer, m.state)) return false;
  out = std::move(m);
  return true;
}

bool ReadMsgGameType(CGameMsgBuffer& buffer, MsgGameType& out) {
  MsgGameType m;
  buffer.ReadInt32(m.gameType);
  for (uint32_t& r : m.reserved) buffer.ReadUInt32(r);
  if (buffer.HasError()) return false;
  out = m;
  return true;
}

bool ReadMsgGameStart(CGameMsgBuffer& buffer, MsgGameStart& out) {
  MsgGameStart m;
  buffer.ReadInt32(m.firstSide).ReadInt32(m.ownSide);
  if (buffer.HasError()) return false;
  if (!IsMovingSide(m.firstSide) || !IsOwnSide(m.ownSide)) return Refuse(buffer);
  if (!ReadClock(buffer, m.gameTime) || !ReadClock(buffer, m.stepTime) ||
      !ReadClock(buffer, m.limitTime)) {
    return false;
  }
  // Where the two values start depends on the lengths of both texts, so the texts must be read
  // first.
  buffer.ReadString(m.text1).ReadString(m.text2).ReadInt32(m.value1).ReadInt32(m.value2);
  if (buffer.HasError()) return false;
  out = std::move(m);
  return true;
}

bool ReadMsgGameOver(CGameMsgBuffer& buffer, MsgGameOver& out) {
  MsgGameOver m;
  buffer.ReadInt32(m.resultType).ReadInt32(m.unused1).ReadInt32(m.unused2);
  buffer.ReadInt32(m.redValue).ReadInt32(m.unused3).ReadInt32(m.blackValue).ReadInt32(m.unused4);
  if (buffer.HasError()) return false;
  out = m;
  return true;
}

bool ReadMsgTimeRule(CGameMsgBuffer& buffer, MsgTimeRule& out) {
  MsgTimeRule m;
  if (!ReadClocks(buffer, m.clocks)) return false;
  out = m;
  return true;
}

bool ReadMsgMoveNotify(CGameMsgBuffer& buffer, MsgMoveNotify& out) {
  MsgMoveNotify m;
  if (!ReadValidCell(buffer, m.from) || !ReadValidCell(buffer, m.to)) return false;
  buffer.ReadInt32(m.side).ReadInt32(m.unused);
  if (buffer.HasError()) return false;
  if (!IsMovingSide(m.side)) return Refuse(buffer);
  if (!ReadClocks(buffer, m.clocks)) return false;
  out = m;
  return true;
}

bool ReadMsgCount(CGameMsgBuffer& buffer, MsgCount& out) {
  MsgCount m;
  buffer.ReadInt32(m.count);
  if (buffer.HasError()) return false;
  out = m;
  return true;
}

bool ReadMsgSystemText(CGameMsgBuffer& buffer, MsgSystemText& out) {
  MsgSystemText m;
  buffer.ReadInt32(m.kind).ReadString(m.text);
  if (buffer.HasError()) return false;
  out = std::move(m);
  return true;
}

CGameMsgBuffer& WriteMsgGameType(CGameMsgBuffer& buffer, int32_t gameType) {
  return buffer.WriteInt32(gameType).WriteUInt32(0).WriteUInt32(0).WriteUInt32(0);
}

CGameMsgBuffer& WriteAgreeAndCount(CGameMsgBuffer& buffer, bool agree, int32_t count) {
  return buffer.WriteByte(agree ? 1 : 0).WriteInt32(count);
}

bool LoadPayload(CGameMsgBuffer& buffer, const void* data, int length) {
  bool ok = buffer.Write(data, length);
  // Write appends, so bytes already in the buffer would be read before the new payload; hence the
  // need for a fresh one.
  buffer.SetReadPosition(0);
  return ok;
}

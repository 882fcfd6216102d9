/*
 * Converts the game's binary messages to structs and back. For a received message, a Read function
 * fetches fields at fixed offsets through MessageReader and can refuse a bad value by way of Bad.
 * For an outgoing one, an Encode function states the size, MessageWriter lays down the header and
 * zeroes, and chained calls fill the payload. The Flavour supplies the main type when writing and,
 * in three readers, selects the layout.
 */
#include "hallclient/Common/Dravo_GameModule/game_messages.h"

#include <cstring>

#include "hosts/hall/kerrow25/v_net_msg_head.h"

namespace hallclient {

// The codes are not consecutive (they end in 2, 4, 8 and 9), so no sum on endKind could give them.
// No notification code is 0, which leaves 0 free to mean no code.
uint32_t GameOverCode(uint8_t endKind) {
  switch (endKind) {
    case 0:
      return NOTIFY_GAMEOVER_0;
    case 1:
      return NOTIFY_GAMEOVER_1;
    case 2:
      return NOTIFY_GAMEOVER_2;
    case 3:
      return NOTIFY_GAMEOVER_3;
    default:
      return 0;
  }
}

// The wider reads all fetch their bytes here, so this one bounds check covers them. The overrun
// mark is never cleared, so it can be asked for once after a series of reads.
uint8_t MessageReader::U8(size_t offset) const {
  if (m_Data == nullptr || offset >= m_Size) {
    m_Overrun = true;
    return 0;
  }
  return m_Data[offset];
}

uint16_t MessageReader::U16(size_t offset) const {
  return static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8));
}

// Each byte is widened before its shift, because 0x80 or more shifted by 24 does not fit a signed
// int. A field cut off by the end keeps the bytes that exist.
uint32_t MessageReader::U32(size_t offset) const {
  return static_cast<uint32_t>(U8(offset)) | (static_cast<uint32_t>(U8(offset + 1)) << 8) |
         (static_cast<uint32_t>(U8(offset + 2)) << 16) |
         (static_cast<uint32_t>(U8(offset + 3)) << 24);
}

void MessageReader::Bytes(size_t offset, uint8_t* out, size_t n) const {
  for (size_t i = 0; i < n; ++i) out[i] = U8(offset + i);
}

// The buffer holds at least a whole header, so head.Write has room even when size is smaller.
MessageWriter::MessageWriter(uint8_t mainType, uint8_t sub, uint16_t size)
    : m_Data(size < VNetMsgHead::kSize ? VNetMsgHead::kSize : size, 0) {
  VNetMsgHead head;
  head.SetHead(size, mainType, sub, false, false, true);
  head.Write(m_Data.data());
}

// A byte past the end is dropped and the buffer never grows, so the size given to the constructor
// must cover the last field. The wider writers follow the same rule.
MessageWriter& MessageWriter::U8(size_t offset, uint8_t v) {
  if (offset < m_Data.size()) m_Data[offset] = v;
  return *this;
}

MessageWriter& MessageWriter::U16(size_t offset, uint16_t v) {
  U8(offset, static_cast<uint8_t>(v));
  return U8(offset + 1, static_cast<uint8_t>(v >> 8));
}

MessageWriter& MessageWriter::U32(size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(offset + i, static_cast<uint8_t>(v >> (8 * i)));
  return *this;
}

MessageWriter& MessageWriter::Bytes(size_t offset, const uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i) U8(offset + i, data[i]);
  return *this;
}

namespace {
// The constant false lets a reader end with a check or-ed with Bad, which then runs, and sets why,
// only if the check fails.
bool Bad(std::string& why, const char* what) {
  why = what;
  return false;
}
bool IsSeat(uint8_t seat) { return seat == 1 || seat == 2; }
}  // namespace

bool ReadGameBegin(const Flavour& f, const MessageReader& r, GameBeginMsg& m, std::string& why) {
  m.seat = r.U8(4);
  m.stepTime = r.U32(5);
  m.gameTime = r.U32(9);
  if (f.timeNegotiation) {
    m.readTime = r.U32(13);
  } else {
    m.extra = r.U32(13);
  }
  return IsSeat(m.seat) || Bad(why, "seat");
}

bool ReadPlayChess(const Flavour& f, const MessageReader& r, PlayChessMsg& m, std::string&) {
  m.fromX = r.U8(5);
  m.fromY = r.U8(6);
  m.toX = r.U8(7);
  m.toY = r.U8(8);
  if (f.timeNegotiation) {
    m.redUsed = r.U32(9);
    m.blackUsed = r.U32(13);
    m.checkFlag = r.U8(17);
  }
  return true;
}

// The seat byte of a result is not checked: the game ends whatever it names, and the window
// words a seat it does not know neutrally.
bool ReadGameEnd(const MessageReader& r, GameEndMsg& m, std::string&) {
  m.param = r.U8(4);
  m.endKind = r.U8(5);
  m.value[0] = r.U32(6);
  m.value[1] = r.U32(10);
  return true;
}

bool ReadGameInfo(const Flavour& f, const MessageReader& r, GameInfoMsg& m, std::string& why) {
  m.seat = r.U8(4);
  m.stepTime = r.U32(5);
  m.gameTime = r.U32(9);
  if (!IsSeat(m.seat)) return Bad(why, "seat");
  if (f.timeNegotiation) {
    m.readTime = r.U32(13);
    m.redUsed = r.U32(21);
    m.blackUsed = r.U32(25);
    m.spent = r.U32(29);
    m.side = r.U8(33);
    m.negoState = r.U8(38);
    // The fields are stored before these checks, so after a false return m already holds the
    // refused value.
    if (m.side > 1) return Bad(why, "side");
    if (m.negoState != 0 && m.negoState != 2 && m.negoState != 4) return Bad(why, "state");
    return true;
  }
  m.extra = r.U32(13);
  m.stepLeft[0] = r.U32(17);
  m.stepLeft[1] = r.U32(21);
  m.gameLeft[0] = r.U32(25);
  m.gameLeft[1] = r.U32(29);
  return true;
}

bool ReadGameData(const MessageReader& r, GameDataMsg& m, std::string& why) {
  m.count = r.U8(4);
  // Must come before the loop, since count limits the index into the fixed array of moves.
  if (m.count > GameDataMsg::kMaxMoves) return Bad(why, "count");
  for (int i = 0; i < m.count; ++i) {
    // A square is one byte, x in the low nibble and y in the high one: 0x97 gives x 7, y 9.
    const uint8_t from = r.U8(5 + 2 * i), to = r.U8(6 + 2 * i);
    m.moves[i] = {static_cast<uint8_t>(from & 0x0F), static_cast<uint8_t>(from >> 4),
                  static_cast<uint8_t>(to & 0x0F), static_cast<uint8_t>(to >> 4)};
  }
  return true;
}

bool ReadDelayName(const MessageReader& r, DelayNameMsg& m, std::string&) {
  uint8_t raw[64];
  r.Bytes(4, raw, sizeof raw);
  std::memcpy(m.name, raw, sizeof raw);
  m.name[63] = '\0';  // the peer decides nothing about where the name ends
  m.tail = r.U16(68);
  m.param = r.U32(70);
  return true;
}

bool ReadSetTime(const MessageReader& r, SetTimeMsg& m, std::string&) {
  m.gameTime = r.U32(4);
  m.stepTime = r.U32(8);
  m.readTime = r.U32(12);
  return true;
}

bool ReadGameBeginReal(const MessageReader& r, GameBeginRealMsg& m, std::string& why) {
  m.redSeat = r.U8(4);
  m.stepTime = r.U32(5);
  m.gameTime = r.U32(9);
  m.readTime = r.U32(13);
  return IsSeat(m.redSeat) || Bad(why, "seat");
}

bool ReadGameEnd20(const MessageReader& r, GameEnd20Msg& m, std::string&) {
  m.param = r.U8(4);
  m.endKind = r.U8(5);
  ScoreBlock& s = m.score;
  // Reading field by field steps over bytes 23-25 and 107-109, so the struct's padding need not
  // match the message.
  r.Bytes(14, s.head, sizeof s.head);
  for (int i = 0; i < 8; ++i) {
    s.score[i] = r.U32(26 + 4 * i);
    s.money[i] = r.U32(58 + 4 * i);
    s.props[i] = r.U8(90 + i);
  }
  s.value98 = r.U32(98);
  s.value102 = r.U32(102);
  s.value106 = r.U8(106);
  s.value110 = r.U32(110);
  return true;
}

std::vector<uint8_t> EncodeEmpty(const Flavour& f, uint8_t sub) {
  // Returning by value copies the bytes out before the temporary writer is destroyed; the other
  // encoders rely on this too.
  return MessageWriter(f.mainType, sub, 4).Data();
}

// The coordinates start at byte 4 here, but at byte 5 in the server's move message.
std::vector<uint8_t> EncodePlayChess(const Flavour& f, int fromX, int fromY, int toX, int toY) {
  return MessageWriter(f.mainType, DRAVO_MSG_C_PLAYCHESS, 8)
      .U8(4, static_cast<uint8_t>(fromX))
      .U8(5, static_cast<uint8_t>(fromY))
      .U8(6, static_cast<uint8_t>(toX))
      .U8(7, static_cast<uint8_t>(toY))
      .Data();
}

std::vector<uint8_t> EncodeSetTime(const Flavour& f, uint32_t gameTime, uint32_t stepTime,
                                   uint32_t readTime, uint8_t flag, uint32_t last) {
  return MessageWriter(f.mainType, DRAVO_MSG_C_SETTIME, 21)
      .U32(4, gameTime)
      .U32(8, stepTime)
      .U32(12, readTime)
      .U8(16, flag)
      .U32(17, last)
      .Data();
}

std::vector<uint8_t> EncodeSetTimeAnswer(const Flavour& f, bool agree) {
  return MessageWriter(f.mainType, DRAVO_MSG_C_SETTIME_ANSWER, 5).U8(4, agree ? 1 : 0).Data();
}

std::vector<uint8_t> EncodeLongTimeDoItAnswer(const Flavour& f, bool insist, uint32_t kind) {
  return MessageWriter(f.mainType, DRAVO_MSG_C_LONGTIMEDOIT_ANSWER, 9)
      .U8(4, insist ? 1 : 0)
      .U32(5, kind)
      .Data();
}

}  // namespace hallclient

/*
 * Builds the game messages the end sends and reads those its clients send, for both builds.
 * Outgoing messages start as a zeroed buffer of their full size with the header filled in, and
 * fields are then set at fixed offsets. Incoming frames pass the header, the main type, the length
 * for their sub id and then the value checks, in that order, so later steps can index without
 * bounds checks. Numbers are little-endian throughout, and a sub id can have a different layout in
 * each build.
 */
#include "hosts/hall/server/kerrow25_wire.h"

#include <algorithm>

namespace kerrow25::server {

namespace {

// A message of `size` bytes: the header, then zeros to be filled.
class Writer {
 public:
  // The size word has 15 bits, and the main type sits in the upper six bits of byte 2: hall's 20
  // is stored as 80.
  Writer(Build build, uint8_t subId, size_t size) : m_Bytes(size, 0) {
    m_Bytes[0] = static_cast<uint8_t>(size & 0xFF);
    m_Bytes[1] = static_cast<uint8_t>((size >> 8) & 0x7F);
    m_Bytes[2] = static_cast<uint8_t>(MainType(build) << 2);
    m_Bytes[3] = subId;
  }
  Writer& U8(size_t at, uint8_t v) {
    // With at(), an offset beyond the message throws instead of writing past the buffer, so a size
    // that does not fit its fields shows at once.
    m_Bytes.at(at) = v;
    return *this;
  }
  Writer& U32(size_t at, uint32_t v) {
    // The low byte goes first: 1200, or 0x4B0, becomes B0 04 00 00.
    for (int i = 0; i < 4; ++i) m_Bytes.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
  // The bytes are moved out, so a Writer is spent after this call.
  Bytes Done() { return std::move(m_Bytes); }

 private:
  Bytes m_Bytes;
};

// Nothing is checked here: the caller must know that at + 3 lies inside the frame.
// ReadClientMessage does, through ClientSize.
uint32_t U32(ByteView b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

// The column takes the low four bits and the row the high four: x 4, y 9 gives 0x94. A board of 9
// by 10 fits both halves.
uint8_t Packed(const Square& s) { return static_cast<uint8_t>((s.x & 0x0F) | ((s.y & 0x0F) << 4)); }

// The size a client message must have; 0 for a sub id the build's clients do not send.
size_t ClientSize(Build build, uint8_t subId) {
  // A message that only hall clients send has size 0 for pellum, which ReadClientMessage reports
  // as no client message.
  const bool hall = build == Build::Hall;
  switch (subId) {
    case sub::C_PLAYCHESS: return 8;
    case sub::C_NOT_CHANGESEAT:
    case sub::C_AGR_CHANGESEAT:
    case sub::C_GIVEUP: return 4;
    case sub::C_SETTIME: return hall ? 21 : 0;
    case sub::C_SETTIME_ANSWER: return hall ? 5 : 0;
    case sub::C_LONGTIMEDOIT_ANSWER: return hall ? 9 : 0;
    default: break;
  }
  // Request, refusal and agreement have consecutive ids and are bare headers.
  if ((subId >= sub::DRAW_REQUEST && subId <= sub::DRAW_REQUEST + 2) ||
      (subId >= sub::UNDO_REQUEST && subId <= sub::UNDO_REQUEST + 2)) {
    return 4;
  }
  return 0;
}

}  // namespace

uint8_t MainType(Build build) { return build == Build::Hall ? 20 : 19; }

// Only the length is needed to read the header; whether the size word agrees with the frame is for
// the caller to compare. Its top bit is masked off.
bool ReadHead(ByteView frame, Head& out) {
  if (frame.size() < 4) return false;
  out.size = static_cast<uint16_t>((frame[0] | (frame[1] << 8)) & 0x7FFF);
  out.mainType = static_cast<uint8_t>(frame[2] >> 2);
  out.subId = frame[3];
  return true;
}

Bytes Empty(Build build, uint8_t subId) { return Writer(build, subId, 4).Done(); }

Bytes GameBegin(Build build, uint8_t seat, uint32_t step, uint32_t game, uint32_t readOrExtra) {
  // Pellum's 17 bytes end with the number at 13; hall's last eight bytes stay zero.
  return Writer(build, sub::GAMEBEGIN, build == Build::Hall ? 25 : 17)
      .U8(4, seat)
      .U32(5, step)
      .U32(9, game)
      .U32(13, readOrExtra)
      .Done();
}

Bytes PlayChess(Build build, const WireMove& m, uint32_t redUsed, uint32_t blackUsed, bool check) {
  Writer w(build, sub::USER_PLAYCHESS, build == Build::Hall ? 18 : 9);
  w.U8(5, m.from.x).U8(6, m.from.y).U8(7, m.to.x).U8(8, m.to.y);
  // These fields lie beyond pellum's nine bytes, so writing them for that build would throw. Byte
  // 4 stays zero in both.
  if (build == Build::Hall) w.U32(9, redUsed).U32(13, blackUsed).U8(17, check ? 1 : 0);
  return w.Done();
}

Bytes GameEnd(Build build, uint8_t param, uint8_t kind, uint32_t value1, uint32_t value2) {
  return Writer(build, sub::GAMEEND, 14).U8(4, param).U8(5, kind).U32(6, value1).U32(10, value2).Done();
}

Bytes Undo(Build build, bool check) {
  if (build == Build::Pellum) return Empty(build, sub::UNDO);
  return Writer(build, sub::UNDO, 5).U8(4, check ? 1 : 0).Done();
}

Bytes EncodeGameInfo(Build build, const GameInfo& i) {
  // The builds share the offsets up to 12 and then part: hall reports time used, pellum time left.
  // Hall's bytes 17 to 20 and 34 to 37 are left zero.
  if (build == Build::Hall) {
    return Writer(build, sub::GAMEINFO, 39)
        .U8(4, i.seat)
        .U32(5, i.step)
        .U32(9, i.game)
        .U32(13, i.read)
        .U32(21, i.redUsed)
        .U32(25, i.blackUsed)
        .U32(29, i.spent)
        .U8(33, i.sideToMove)
        .U8(38, i.negoState)
        .Done();
  }
  return Writer(build, sub::GAMEINFO, 33)
      .U8(4, i.seat)
      .U32(5, i.step)
      .U32(9, i.game)
      .U32(13, 0)
      .U32(17, i.stepLeft[0])
      .U32(21, i.stepLeft[1])
      .U32(25, i.gameLeft[0])
      .U32(29, i.gameLeft[1])
      .Done();
}

std::vector<Bytes> GameData(Build build, std::span<const WireMove> moves) {
  std::vector<Bytes> chunks;
  size_t at = 0;
  // The loop body runs once even without moves, so a game that has just begun still gives one
  // chunk with count 0.
  do {
    const size_t n = std::min<size_t>(50, moves.size() - at);
    // A chunk has its full size whatever its count: 5 + 2 * 50 = 105 bytes, with zeros after the
    // last move. 120 moves give counts of 50, 50 and 20.
    Writer w(build, sub::GAMEDATA, 105);
    w.U8(4, static_cast<uint8_t>(n));
    for (size_t k = 0; k < n; ++k) {
      w.U8(5 + 2 * k, Packed(moves[at + k].from)).U8(6 + 2 * k, Packed(moves[at + k].to));
    }
    chunks.push_back(w.Done());
    at += n;
  } while (at < moves.size());
  return chunks;
}

Bytes SetTime(uint8_t subId, uint32_t game, uint32_t step, uint32_t read) {
  // The order here is game, step, read, while the GAMEBEGIN messages put step before game; swapped
  // arguments would still compile.
  return Writer(Build::Hall, subId, 20).U32(4, game).U32(8, step).U32(12, read).Done();
}

Bytes GameBeginReal(uint8_t redSeat, uint32_t step, uint32_t game, uint32_t read) {
  return Writer(Build::Hall, sub::S_GAMEBEGINREAL, 21).U8(4, redSeat).U32(5, step).U32(9, game).U32(13, read).Done();
}

Bytes GameEnd20(uint8_t param, uint8_t kind, const ScoreRecord& record) {
  Writer w(Build::Hall, sub::GAMEEND20, 114);
  w.U8(4, param).U8(5, kind);
  // The arrays for eight seats follow one another: scores from 26, money from 58, props from 90 to
  // 97. The other bytes after the kind stay zero.
  for (int s = 0; s < 8; ++s) {
    w.U32(26 + 4 * static_cast<size_t>(s), record.score[s]);
    w.U32(58 + 4 * static_cast<size_t>(s), record.money[s]);
    w.U8(90 + static_cast<size_t>(s), record.props[s]);
  }
  return w.Done();
}

Bytes LongTimeDoIt(uint32_t kind) { return Writer(Build::Hall, sub::LONGTIMEDOIT, 8).U32(4, kind).Done(); }

bool ReadClientMessage(Build build, ByteView frame, ClientMessage& out, std::string& why) {
  Head head;
  if (!ReadHead(frame, head)) {
    why = "shorter than a header (" + std::to_string(frame.size()) + " bytes)";
    return false;
  }
  if (head.size != frame.size()) {
    why = "size word " + std::to_string(head.size) + " in a frame of " + std::to_string(frame.size()) + " bytes";
    return false;
  }
  if (head.mainType != MainType(build)) {
    why = "main type " + std::to_string(head.mainType) + ", not the game's";
    return false;
  }
  // The size is looked up by sub id and compared exactly, so the field reads below stay inside the
  // frame.
  const size_t size = ClientSize(build, head.subId);
  if (size == 0) {
    why = "sub id " + std::to_string(head.subId) + " is no client message";
    return false;
  }
  if (frame.size() != size) {
    why = "sub id " + std::to_string(head.subId) + " of " + std::to_string(frame.size()) + " bytes, not " +
          std::to_string(size);
    return false;
  }
  ClientMessage m;
  m.subId = head.subId;
  switch (head.subId) {
    case sub::C_PLAYCHESS:
      m.move = WireMove{{frame[4], frame[5]}, {frame[6], frame[7]}};
      // The coordinates are unsigned, so the upper bounds are enough: columns 0 to 8, rows 0 to 9.
      // Whether the move is allowed is left to the core.
      if (m.move.from.x > 8 || m.move.to.x > 8 || m.move.from.y > 9 || m.move.to.y > 9) {
        why = "move off the board";
        return false;
      }
      break;
    case sub::C_SETTIME:
      m.game = U32(frame, 4), m.step = U32(frame, 8), m.read = U32(frame, 12);
      m.flag = frame[16];
      // The four bytes after the flag must be zero; they fill the message to its 21 bytes.
      if (U32(frame, 17) != 0 || m.flag > 1) {
        why = "time proposal with flag " + std::to_string(m.flag);
        return false;
      }
      break;
    case sub::C_SETTIME_ANSWER:
      m.flag = frame[4];
      if (m.flag > 1) {
        why = "time answer " + std::to_string(m.flag);
        return false;
      }
      break;
    // Flag and kind are passed on as they came, without a range check.
    case sub::C_LONGTIMEDOIT_ANSWER:
      m.flag = frame[4];
      m.kind = U32(frame, 5);
      break;
    default:
      break;
  }
  // The result is copied out last, so a rejected frame leaves the caller's message untouched.
  out = m;
  return true;
}

}  // namespace kerrow25::server

/*
 * Converts game messages to payload bytes and back. Out appends fields to a growing buffer, and In
 * walks a received payload with a position and a failure flag that stays set. Decoding goes
 * through DecodeInto, which fills a new record and hands it over after one check at the end. Every
 * message lists its fields once for writing and once for reading, so a change of order or type
 * must be made in both places.
 */
#include "hosts/kerrowv2/server/game_messages.h"

#include <cstring>

namespace kerrowv2::server::game {
namespace {

// Checked once, when a reader is built: 30720 bytes pass, and 30721 put the reader in the failed
// state before any field is read. The encoders do not check it.
constexpr size_t kMaxPayload = 30720;

class Out {
 public:
  // Most significant byte first: 258 becomes 0, 0, 1, 2.
  Out& U32(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    bytes.insert(bytes.end(), b, b + 4);
    return *this;
  }
  Out& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Out& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // memcpy takes the float's bit pattern without breaking aliasing rules, and the shifts fix the
  // byte order whatever the host's own is. Least significant byte first, unlike U32: 1.0f is
  // 0x3F800000 and goes out as 00 00 80 3F.
  Out& F32(float v) {
    uint32_t raw = 0;
    std::memcpy(&raw, &v, 4);
    const uint8_t b[4] = {static_cast<uint8_t>(raw), static_cast<uint8_t>(raw >> 8),
                          static_cast<uint8_t>(raw >> 16), static_cast<uint8_t>(raw >> 24)};
    bytes.insert(bytes.end(), b, b + 4);
    return *this;
  }
  Out& CellOf(const Cell& c) { return U8(c.row).U8(c.column).U8(c.side).U8(c.type); }
  Out& ClocksOf(const Clocks& clocks) {
    for (float v : clocks) F32(v);
    return *this;
  }
  Out& Str(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Bytes bytes;
};

// Once a read fails, all later ones do nothing and leave their variables alone, so a chain of
// reads needs a single ok() at its end.
class In {
 public:
  explicit In(ByteView payload) : m_Bytes(payload), m_Ok(payload.size() <= kMaxPayload) {}
  bool ok() const { return m_Ok; }
  void Fail() { m_Ok = false; }
  // Zero after a failure, so a count checked against it cannot pass unless it is zero itself.
  size_t Remaining() const { return m_Ok ? m_Bytes.size() - m_Pos : 0; }
  In& U32(uint32_t& v) {
    if (Take(4)) {
      // Take has already moved the position past the four bytes, hence the step back.
      const uint8_t* p = m_Bytes.data() + m_Pos - 4;
      v = static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
          static_cast<uint32_t>(p[2]) << 8 | p[3];
    }
    return *this;
  }
  In& I32(int32_t& v) {
    // Starting from the old value means a failed read puts that same value back.
    uint32_t raw = static_cast<uint32_t>(v);
    U32(raw);
    v = static_cast<int32_t>(raw);
    return *this;
  }
  In& U8(uint8_t& v) {
    if (Take(1)) v = m_Bytes[m_Pos - 1];
    return *this;
  }
  In& F32(float& v) {
    if (Take(4)) {
      const uint8_t* p = m_Bytes.data() + m_Pos - 4;
      const uint32_t raw = p[0] | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
      std::memcpy(&v, &raw, 4);
    }
    return *this;
  }
  In& CellOf(Cell& c) { return U8(c.row).U8(c.column).U8(c.side).U8(c.type); }
  In& ClocksOf(Clocks& clocks) {
    for (float& v : clocks) F32(v);
    return *this;
  }
  In& Str(std::string& s) {
    uint32_t length = 0;
    U32(length);
    // The length is checked against the bytes really there before anything is assigned, so a
    // length of 5 with one byte left fails without allocating for it.
    if (m_Ok && Take(length))
      s.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos - length), length);
    return *this;
  }

 private:
  bool Take(size_t n) {
    // The subtraction cannot wrap, because m_Pos never passes the size; comparing this way also
    // avoids a sum that a large n could overflow.
    if (!m_Ok || m_Bytes.size() - m_Pos < n) {
      m_Ok = false;
      return false;
    }
    m_Pos += n;
    return true;
  }
  ByteView m_Bytes;
  size_t m_Pos = 0;
  bool m_Ok;
};

// Decodes into a fresh record and keeps it only when every field was there.
template <class R, class F> bool DecodeInto(ByteView payload, R& out, F read) {
  In in(payload);
  R fresh{};
  read(in, fresh);
  if (!in.ok()) return false;
  out = std::move(fresh);
  return true;
}

}  // namespace

Bytes Encode(const GameState& m) {
  Out o;
  o.I32(m.ownSide).I32(m.firstSide).U32(static_cast<uint32_t>(m.moves.size()));
  for (const auto& mv : m.moves) o.CellOf(mv.from).CellOf(mv.to).U32(mv.seconds);
  o.ClocksOf(m.clocks);
  return o.bytes;
}

Bytes Encode(const GameType& m) {
  return Out().I32(m.gameType).U32(m.values[0]).U32(m.values[1]).U32(m.values[2]).bytes;
}

Bytes Encode(const GameStart& m) {
  Out o;
  o.I32(m.firstSide).I32(m.ownSide).F32(m.gameTime).F32(m.stepTime).F32(m.limitTime);
  o.Str(m.text1).Str(m.text2).I32(m.value1).I32(m.value2);
  return o.bytes;
}

Bytes Encode(const GameOver& m) {
  Out o;
  o.I32(m.result);
  for (int32_t v : m.values) o.I32(v);
  return o.bytes;
}

Bytes Encode(const MoveNotify& m) {
  // 4 + 4 bytes of cells, two integers and nine floats make 52 bytes.
  return Out().CellOf(m.from).CellOf(m.to).I32(m.side).I32(m.unused).ClocksOf(m.clocks).bytes;
}

Bytes Encode(const Count& m) { return Out().I32(m.value).bytes; }

Bytes Encode(const SystemText& m) { return Out().I32(m.kind).Str(m.text).bytes; }

Bytes EncodeTimeRule(const Clocks& clocks) { return Out().ClocksOf(clocks).bytes; }

Bytes Encode(const Move& m) { return Out().CellOf(m.from).CellOf(m.to).bytes; }

Bytes EncodeRepentAnswer(const Answer& m) { return Out().U8(m.agree ? 1 : 0).I32(m.value).bytes; }

// The value is not sent in this form, so a decoded draw answer has it at 0.
Bytes EncodeDrawAnswer(const Answer& m) { return Out().U8(m.agree ? 1 : 0).bytes; }

bool Decode(ByteView payload, GameState& m) {
  return DecodeInto(payload, m, [](In& in, GameState& r) {
    uint32_t count = 0;
    in.I32(r.ownSide).I32(r.firstSide).U32(count);
    // A move takes 4 + 4 + 4 = 12 bytes. With 60 bytes left, a count above 5 is refused here; one
    // of 3 passes, but then leaves 24 bytes for the 36 of the clocks and fails there. Dividing
    // avoids the overflow that count * 12 could have.
    if (count > in.Remaining() / 12) {  // cannot all be there: fail before reserving
      in.Fail();
      return;
    }
    r.moves.resize(count);
    for (auto& mv : r.moves) in.CellOf(mv.from).CellOf(mv.to).U32(mv.seconds);
    in.ClocksOf(r.clocks);
  });
}

bool Decode(ByteView payload, GameType& m) {
  return DecodeInto(payload, m, [](In& in, GameType& r) {
    in.I32(r.gameType).U32(r.values[0]).U32(r.values[1]).U32(r.values[2]);
  });
}

bool Decode(ByteView payload, GameStart& m) {
  return DecodeInto(payload, m, [](In& in, GameStart& r) {
    in.I32(r.firstSide).I32(r.ownSide).F32(r.gameTime).F32(r.stepTime).F32(r.limitTime);
    in.Str(r.text1).Str(r.text2).I32(r.value1).I32(r.value2);
  });
}

bool Decode(ByteView payload, GameOver& m) {
  return DecodeInto(payload, m, [](In& in, GameOver& r) {
    in.I32(r.result);
    for (int32_t& v : r.values) in.I32(v);
  });
}

bool Decode(ByteView payload, MoveNotify& m) {
  return DecodeInto(payload, m, [](In& in, MoveNotify& r) {
    in.CellOf(r.from).CellOf(r.to).I32(r.side).I32(r.unused).ClocksOf(r.clocks);
  });
}

bool Decode(ByteView payload, Count& m) {
  return DecodeInto(payload, m, [](In& in, Count& r) { in.I32(r.value); });
}

bool Decode(ByteView payload, SystemText& m) {
  return DecodeInto(payload, m, [](In& in, SystemText& r) { in.I32(r.kind).Str(r.text); });
}

bool DecodeTimeRule(ByteView payload, Clocks& clocks) {
  return DecodeInto(payload, clocks, [](In& in, Clocks& r) { in.ClocksOf(r); });
}

bool Decode(ByteView payload, Move& m) {
  return DecodeInto(payload, m, [](In& in, Move& r) { in.CellOf(r.from).CellOf(r.to); });
}

bool DecodeRepentAnswer(ByteView payload, Answer& m) {
  return DecodeInto(payload, m, [](In& in, Answer& r) {
    uint8_t agree = 0;
    in.U8(agree).I32(r.value);
    // Any nonzero byte reads as agreement, though the encoder writes just 1 or 0.
    r.agree = agree != 0;
  });
}

bool DecodeDrawAnswer(ByteView payload, Answer& m) {
  return DecodeInto(payload, m, [](In& in, Answer& r) {
    uint8_t agree = 0;
    in.U8(agree);
    r.agree = agree != 0;
  });
}

}  // namespace kerrowv2::server::game

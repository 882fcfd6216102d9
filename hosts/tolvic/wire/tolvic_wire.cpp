/*
 * Turns wire messages into byte frames and back. Writer puts down the type byte and appends
 * fields; Reader starts behind that byte and remembers the first missing field, so a Read function
 * can take its fields in a row and ask Whole() once. Fields carry no tags: the order in a Write
 * and in the matching Read must change together. Each Read fills a local message and moves it to
 * the caller's only on success, so a refused frame leaves `out` untouched.
 */
#include "hosts/tolvic/wire/tolvic_wire.h"

namespace tolvic::wire {

namespace {

// The field methods return the writer itself so that calls chain in wire order.
class Writer {
 public:
  explicit Writer(uint8_t type) { m_Bytes.push_back(type); }
  // Keeps the low eight bits only; U16 relies on this when it passes the whole value first.
  Writer& U8(uint32_t v) {
    m_Bytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Writer& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  // Goes through unsigned so that a negative value is split as plain bits: -1 becomes four 0xFF
  // bytes.
  Writer& I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return U16(u).U16(u >> 16);
  }
  // Cuts a longer text at 65535 bytes, so that the count always fits its two bytes and matches
  // what follows.
  Writer& Text(const std::string& text) {
    const size_t n = text.size() < 0xFFFF ? text.size() : 0xFFFF;
    U16(static_cast<uint32_t>(n));
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    return *this;
  }
  // Writes no length, so it has to be the last field of a frame.
  Writer& Rest(const std::vector<uint8_t>& bytes) {
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // Gives the buffer away; the writer is finished after this call.
  std::vector<uint8_t> Bytes() { return std::move(m_Bytes); }

 private:
  std::vector<uint8_t> m_Bytes;
};

// Reads fields in order; any read past the end marks the frame bad and reads zeros.
class Reader {
 public:
  // Keeps a reference, so the frame must outlive the reader. It must also hold at least the type
  // byte, since reading starts at 1; both Read functions turn an empty frame away first.
  explicit Reader(const std::vector<uint8_t>& frame) : m_Frame(frame), m_At(1) {}
  uint8_t U8() {
    // The comma sets the flag and then yields 0. The position stays put, so it never passes the
    // end.
    if (m_At >= m_Frame.size()) return m_Bad = true, 0;
    return m_Frame[m_At++];
  }
  uint16_t U16() {
    // Read in a statement of its own because the operands of `|` have no fixed order, and the low
    // byte must come first.
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | U8() << 8);
  }
  int32_t I32() {
    const uint32_t lo = U16();
    // Widened before the shift: a high half of 0x8000 or more would otherwise be shifted into the
    // sign of an int.
    return static_cast<int32_t>(lo | static_cast<uint32_t>(U16()) << 16);
  }
  std::string Text(size_t max) {
    const size_t n = U16();
    // The remaining size cannot wrap below zero, as the position never passes the end. A count of
    // 5 with 3 bytes left marks the frame bad and copies nothing.
    if (m_Bad || n > max || n > m_Frame.size() - m_At) return m_Bad = true, std::string();
    std::string text(m_Frame.begin() + static_cast<std::ptrdiff_t>(m_At),
                     m_Frame.begin() + static_cast<std::ptrdiff_t>(m_At + n));
    m_At += n;
    return text;
  }
  // Takes whatever is left, even nothing, and does not itself mark the frame bad. Whole() after it
  // therefore fails only if an earlier field was missing.
  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> rest(m_Frame.begin() + static_cast<std::ptrdiff_t>(m_At < m_Frame.size() ? m_At : m_Frame.size()),
                              m_Frame.end());
    m_At = m_Frame.size();
    return rest;
  }
  // True when every field was there and nothing is left over.
  bool Whole() const { return !m_Bad && m_At == m_Frame.size(); }

 private:
  const std::vector<uint8_t>& m_Frame;
  size_t m_At;
  bool m_Bad = false;
};

// Returns false so that a caller can set the reason and leave in one statement; a null `why` is
// allowed.
bool Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

std::vector<uint8_t> Write(const Hello& h) {
  return Writer(static_cast<uint8_t>(UpType::kHello))
      .U8(static_cast<uint8_t>(h.wish))
      .I32(h.table)
      .I32(h.userId)
      .U8(h.referee)
      .Text(h.name)
      .Bytes();
}

std::vector<uint8_t> Write(const SiteCmdUp& c) {
  return Writer(static_cast<uint8_t>(UpType::kSiteCmd)).I32(c.command).Rest(c.data).Bytes();
}

std::vector<uint8_t> Write(const LinkFrameUp& f) {
  return Writer(static_cast<uint8_t>(UpType::kLinkFrame)).U8(f.command).Rest(f.frame).Bytes();
}

// The type alone picks the fields that go out; anything else set in the message is dropped.
std::vector<uint8_t> Write(const Down& d) {
  Writer w(static_cast<uint8_t>(d.type));
  switch (d.type) {
    case DownType::kWelcome:
      w.U8(d.welcome.result).U8(d.welcome.seat).U8(d.welcome.watching);
      break;
    case DownType::kPlayer:
      w.U8(d.player.seat).U8(d.player.state).I32(d.player.face).I32(d.player.rights).Text(d.player.name);
      break;
    case DownType::kPlayerLeft:
      w.U8(d.player.seat);
      break;
    case DownType::kEvent:
      w.I32(d.event).Rest(d.payload);
      break;
    case DownType::kComeback:
    case DownType::kGameOver:
      w.Rest(d.payload);
      break;
    case DownType::kReset:
    case DownType::kStarted:
    case DownType::kStopped:
      break;
  }
  return w.Bytes();
}

bool Read(const std::vector<uint8_t>& frame, Up& out, std::string* why) {
  if (frame.empty()) return Refuse(why, "an empty frame");
  Reader r(frame);
  Up up;
  // The enum's base is uint8_t, so any byte can be held here; unknown ones end in the default
  // branch.
  up.type = static_cast<UpType>(frame[0]);
  switch (up.type) {
    case UpType::kHello: {
      // Kept as a raw byte until its range is checked; 4 is refused below, not turned into a Wish.
      const uint8_t wish = r.U8();
      up.hello.table = r.I32();
      up.hello.userId = r.I32();
      const uint8_t referee = r.U8();
      up.hello.name = r.Text(kMaxName);
      if (!r.Whole()) return Refuse(why, "a hello of the wrong shape");
      if (wish > static_cast<uint8_t>(Wish::kWatch) || referee > 1)
        return Refuse(why, "a hello with no such seat or right");
      up.hello.wish = static_cast<Wish>(wish);
      up.hello.referee = referee != 0;
      break;
    }
    case UpType::kSiteCmd:
      up.site.command = r.I32();
      up.site.data = r.Rest();
      // Needs five bytes, the type and the number; exactly five give empty data.
      if (!r.Whole()) return Refuse(why, "a site command without its number");
      break;
    case UpType::kLinkFrame:
      up.link.command = r.U8();
      up.link.frame = r.Rest();
      // Two bytes are enough here: the length of the inner frame is not looked at.
      if (!r.Whole()) return Refuse(why, "a link frame without its command");
      break;
    default:
      return Refuse(why, "no message of type " + std::to_string(frame[0]));
  }
  out = std::move(up);
  return true;
}

bool Read(const std::vector<uint8_t>& frame, Down& out, std::string* why) {
  if (frame.empty()) return Refuse(why, "an empty frame");
  Reader r(frame);
  Down down;
  down.type = static_cast<DownType>(frame[0]);
  switch (down.type) {
    case DownType::kWelcome: {
      down.welcome.result = r.U8();
      down.welcome.seat = r.U8();
      const uint8_t watching = r.U8();
      // Seats are 0 and 1, and a flag byte must be exactly 0 or 1.
      if (!r.Whole() || down.welcome.seat > 1 || watching > 1)
        return Refuse(why, "a welcome of the wrong shape");
      down.welcome.watching = watching != 0;
      break;
    }
    case DownType::kPlayer:
      down.player.seat = r.U8();
      down.player.state = r.U8();
      down.player.face = r.I32();
      down.player.rights = r.I32();
      down.player.name = r.Text(kMaxName);
      if (!r.Whole() || down.player.seat > 1) return Refuse(why, "a player of the wrong shape");
      break;
    case DownType::kPlayerLeft:
      down.player.seat = r.U8();
      if (!r.Whole() || down.player.seat > 1) return Refuse(why, "a leaving of the wrong shape");
      break;
    case DownType::kEvent:
      down.event = r.I32();
      down.payload = r.Rest();
      if (!r.Whole()) return Refuse(why, "an event without its type");
      break;
    case DownType::kComeback:
    case DownType::kGameOver:
      // No Whole() check: with no field before it, the rest cannot fail, and a lone type byte
      // gives an empty payload.
      down.payload = r.Rest();
      break;
    case DownType::kReset:
    case DownType::kStarted:
    case DownType::kStopped:
      // A notice is its type byte alone, so any second byte refuses it.
      if (!r.Whole()) return Refuse(why, "a notice with bytes after it");
      break;
    default:
      return Refuse(why, "no message of type " + std::to_string(frame[0]));
  }
  out = std::move(down);
  return true;
}

Down WelcomeMessage(uint8_t result, uint8_t seat, bool watching) {
  Down d;
  d.type = DownType::kWelcome;
  d.welcome = {result, seat, watching};
  return d;
}

Down PlayerMessage(const PlayerNote& player) {
  Down d;
  d.type = DownType::kPlayer;
  d.player = player;
  return d;
}

// The other player fields keep their defaults and are not written for this type.
Down PlayerLeftMessage(uint8_t seat) {
  Down d;
  d.type = DownType::kPlayerLeft;
  d.player.seat = seat;
  return d;
}

// Sets nothing but the type, which is all that the field-less messages need.
Down Notice(DownType type) {
  Down d;
  d.type = type;
  return d;
}

// Takes the payload by value and moves it on, so a caller can hand over its buffer without a copy.
Down EventMessage(int32_t type, std::vector<uint8_t> payload) {
  Down d;
  d.type = DownType::kEvent;
  d.event = type;
  d.payload = std::move(payload);
  return d;
}

Down RecordMessage(DownType type, std::vector<uint8_t> bytes) {
  Down d;
  d.type = type;
  d.payload = std::move(bytes);
  return d;
}

}  // namespace tolvic::wire

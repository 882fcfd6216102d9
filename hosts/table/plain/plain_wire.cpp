/*
 * Builds frames as byte vectors and turns received frames back into text. Writer starts with the
 * opcode and appends fields low byte first through chained calls; Reader walks the same layout,
 * with its numeric reads going through Take, whose failure flag is sticky. The frame builders
 * produce the client's messages, while Describe decodes the server's. Since the bytes carry no
 * field names or types, a change to field order or width has to be made on the writing and reading
 * sides together.
 */
#include "hosts/table/plain/plain_wire.h"

namespace table::plain {

Writer& Writer::U8(std::uint32_t v) {
  m_Bytes.push_back(static_cast<std::uint8_t>(v));
  return *this;
}

// Each U8 keeps only the low eight bits, so the shift alone picks the byte: 300 (0x012C) goes out
// as 0x2C, then 0x01.
Writer& Writer::U16(std::uint32_t v) { return U8(v).U8(v >> 8); }

Writer& Writer::U32(std::uint32_t v) { return U16(v).U16(v >> 16); }

Writer& Writer::Text(const std::string& text) {
  m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
  return *this;
}

Writer& Writer::MoveBytes(const Move& m) { return U8(m.fromCol).U8(m.fromRow).U8(m.toCol).U8(m.toRow); }

// Reads a little-endian number of 1, 2 or 4 bytes; 0x2C, 0x01 gives 0x2C | 0x01 << 8 = 300. A read
// past the end returns 0, leaves the position alone and sets m_Ok to false. Later reads then fail
// too, even if they would fit, so callers can read all fields first and check Ok() once.
std::uint32_t Reader::Take(int bytes) {
  if (!m_Ok || m_Pos + static_cast<std::size_t>(bytes) > m_Frame.size()) {
    m_Ok = false;
    return 0;
  }
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint32_t{m_Frame[m_Pos + static_cast<std::size_t>(i)]} << (8 * i);
  m_Pos += static_cast<std::size_t>(bytes);
  return v;
}

std::uint32_t Reader::U8() { return Take(1); }
std::uint32_t Reader::U16() { return Take(2); }
std::uint32_t Reader::U32() { return Take(4); }

Move Reader::MoveBytes() {
  // Separate statements keep the four reads in wire order, matching Writer::MoveBytes.
  Move m;
  m.fromCol = static_cast<std::uint8_t>(U8());
  m.fromRow = static_cast<std::uint8_t>(U8());
  m.toCol = static_cast<std::uint8_t>(U8());
  m.toRow = static_cast<std::uint8_t>(U8());
  return m;
}

// Consumes everything left, so it has to be the last field read. An empty remainder is not an
// error, but a reader that has already failed yields an empty string.
std::string Reader::Rest() {
  if (!m_Ok || m_Pos > m_Frame.size()) return {};
  std::string s(m_Frame.begin() + static_cast<std::ptrdiff_t>(m_Pos), m_Frame.end());
  m_Pos = m_Frame.size();
  return s;
}

}  // namespace table::plain

namespace table::plain {

// Six bytes in all: opcode, four for the table, one for the role. No name text follows.
std::vector<std::uint8_t> JoinFrame(TableId table, Role role) {
  return Writer(kJoin).U32(static_cast<std::uint32_t>(table)).U8(static_cast<std::uint8_t>(role)).Bytes();
}

std::vector<std::uint8_t> MoveFrame(const Move& move) { return Writer(kMove).MoveBytes(move).Bytes(); }

// The fields have a fixed layout of 15 bytes, so the undo count and the rule are sent for each
// request kind, whether or not it uses them. One byte holds undoPlies, which limits it to 0 to
// 255.
std::vector<std::uint8_t> RequestFrame(RequestKind kind, int undoPlies, const TimeRule& rule) {
  return Writer(kRequest)
      .U8(static_cast<std::uint8_t>(kind))
      .U8(static_cast<std::uint32_t>(undoPlies))
      .U32(static_cast<std::uint32_t>(rule.gameMs))
      .U32(static_cast<std::uint32_t>(rule.stepMs))
      .U32(static_cast<std::uint32_t>(rule.limitMs))
      .Bytes();
}

std::vector<std::uint8_t> AnswerFrame(RequestKind kind, bool agree) {
  return Writer(kAnswer).U8(static_cast<std::uint8_t>(kind)).U8(agree).Bytes();
}

std::vector<std::uint8_t> ClaimFrame(ClaimKind kind, int detail) {
  return Writer(kClaim).U8(static_cast<std::uint8_t>(kind)).U8(static_cast<std::uint32_t>(detail)).Bytes();
}

std::vector<std::uint8_t> OpFrame(std::uint8_t op) { return Writer(op).Bytes(); }

namespace {

std::string SideName(std::uint32_t side) { return std::string(ToString(static_cast<Side>(side))); }
std::string Kind(std::uint32_t kind) { return kind <= 3 ? std::string(ToString(static_cast<RequestKind>(kind))) : "?"; }
std::string RuleText(Reader& r) {
  // Declarators are evaluated left to right, which keeps the three reads in wire order. Calling
  // U32() inside the concatenation below would leave their order unspecified; the multi-field
  // cases in DescribeFields read into locals first for the same reason.
  const std::uint32_t g = r.U32(), s = r.U32(), l = r.U32();
  return std::to_string(g) + "/" + std::to_string(s) + "/" + std::to_string(l);
}

std::string DescribeFields(Reader& r) {
  static constexpr const char* kStates[] = {"away", "seated", "ready", "playing", "watching"};
  static constexpr const char* kStages[] = {"red proposes", "black answers", "settled", "dismissed"};
  switch (r.Op()) {
    case kSeat: {
      const std::uint32_t who = r.U32(), role = r.U8(), state = r.U8();
      // The mask keeps the cast within 0 to 3, and the bound check keeps an unknown state from
      // indexing past kStates.
      return "seat " + std::to_string(who) + " " + std::string(ToString(static_cast<Role>(role & 3))) + " " +
             (state < 5 ? kStates[state] : "?");
    }
    case kStart: {
      const std::uint32_t game = r.U32(), own = r.U8(), nego = r.U8();
      return "start " + std::to_string(game) + " " + SideName(own) + (nego ? " negotiating" : "");
    }
    case kState: {
      std::string s = "state " + SideName(r.U8());
      const std::uint32_t n = r.U16();
      s += " " + std::to_string(n);
      // The count comes from the frame, so Ok() ends the loop when the moves run out. With n = 5
      // but only two moves present, the third pass fails, appends one zero-filled move and stops
      // there.
      for (std::uint32_t i = 0; i < n && r.Ok(); ++i) s += " " + ToString(r.MoveBytes());
      return s;
    }
    case kNegotiation: {
      const std::uint32_t stage = r.U8();
      return std::string("negotiation ") + (stage < 4 ? kStages[stage] : "?") + " " + RuleText(r);
    }
    case kMoved: {
      const std::uint32_t ply = r.U16(), side = r.U8();
      const Move m = r.MoveBytes();
      const std::uint32_t redLeft = r.U32(), blackLeft = r.U32();
      return "move " + std::to_string(ply) + " " + SideName(side) + " " + ToString(m) + " " +
             std::to_string(redLeft) + " " + std::to_string(blackLeft);
    }
    case kTurn: return "turn " + SideName(r.U8());
    case kAsked: {
      // The plies byte is read even for kinds that don't print it, so a frame lacking it still
      // counts as short.
      const std::uint32_t kind = r.U8(), from = r.U8(), plies = r.U8();
      return "asked " + Kind(kind) + " by " + SideName(from) + (kind == 1 ? " plies " + std::to_string(plies) : "");
    }
    case kAnswered: {
      const std::uint32_t kind = r.U8(), agreed = r.U8(), why = r.U8();
      return "answer " + Kind(kind) + " " + (agreed ? "agreed" : std::string(ToString(static_cast<Refusal>(why))));
    }
    case kUndone: {
      const std::uint32_t taken = r.U16(), keep = r.U16();
      return "undone " + std::to_string(taken) + " keep " + std::to_string(keep);
    }
    case kTimeRule: {
      std::string s = "rule " + RuleText(r);
      return s + (r.U8() ? " swapping" : "");
    }
    case kWarning: {
      const std::uint32_t w = r.U8(), ply = r.U16();
      return "warning " + std::to_string(w) + " ply " + std::to_string(ply);
    }
    case kResult: {
      const std::uint32_t reason = r.U8(), winner = r.U8(), by = r.U8(), plies = r.U16();
      return "result " + std::string(ToString(static_cast<ResultReason>(reason))) + " winner " + SideName(winner) +
             " by " + SideName(by) + " plies " + std::to_string(plies);
    }
    case kChatted: {
      const std::uint32_t from = r.U32();
      return "chat " + std::to_string(from) + " " + r.Rest();
    }
    case kRefused: {
      const std::uint32_t why = r.U8();
      return "refused " + std::string(ToString(static_cast<Refusal>(why))) + ": " + r.Rest();
    }
    default: return "unknown";
  }
}

}  // namespace

std::string Describe(std::span<const std::uint8_t> frame) {
  Reader r(frame);
  // The fields must be read before Ok() means anything. An empty frame has opcode 0 and gives
  // "short unknown"; surplus bytes after the last field go unnoticed.
  std::string text = DescribeFields(r);
  return r.Ok() ? text : "short " + text;
}

}  // namespace table::plain

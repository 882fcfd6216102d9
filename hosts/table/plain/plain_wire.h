// The table's own small wire: one frame per message, an opcode byte, then fixed fields
// (little-endian). The plain end speaks it for tests, the bench and scripted raw clients; it
// shows how a protocol end sits on the core, without any host's packets.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/table/core/vocabulary.h"

namespace table::plain {

// Client to server.
inline constexpr std::uint8_t kJoin = 'J';     // int32 table, u8 role (0 any, 1 red, 2 black, 3 watch), name
inline constexpr std::uint8_t kReady = 'R';
inline constexpr std::uint8_t kMove = 'M';     // 4 × u8: from col, from row, to col, to row
inline constexpr std::uint8_t kRequest = 'Q';  // u8 kind, u8 undo plies, 3 × u32 rule ms
inline constexpr std::uint8_t kAnswer = 'A';   // u8 kind, u8 agree
inline constexpr std::uint8_t kResign = 'G';
inline constexpr std::uint8_t kClaim = 'C';    // u8 claim kind, u8 detail
inline constexpr std::uint8_t kWarningAnswer = 'W';  // u8 insist
inline constexpr std::uint8_t kLeave = 'L';
inline constexpr std::uint8_t kChat = 'T';     // text

// Server to client.
inline constexpr std::uint8_t kSeat = 'S';       // u32 who, u8 role, u8 state
inline constexpr std::uint8_t kStart = 'B';      // u32 game, u8 own side, u8 negotiating
inline constexpr std::uint8_t kState = 'K';      // u8 own side, u16 n, n × 4-byte moves
inline constexpr std::uint8_t kNegotiation = 'N';  // u8 stage, 3 × u32 rule ms
inline constexpr std::uint8_t kMoved = 'm';      // u16 ply, u8 side, 4-byte move, u32 red and black game ms left
inline constexpr std::uint8_t kTurn = 'U';       // u8 side to move
inline constexpr std::uint8_t kAsked = 'q';      // u8 kind, u8 from side, u8 undo plies
inline constexpr std::uint8_t kAnswered = 'a';   // u8 kind, u8 agreed, u8 refusal
inline constexpr std::uint8_t kUndone = 'D';     // u16 plies taken, u16 keep
inline constexpr std::uint8_t kTimeRule = 'P';   // 3 × u32 rule ms, u8 swap each game
inline constexpr std::uint8_t kWarning = 'w';    // u8 warning, u16 ply
inline constexpr std::uint8_t kResult = 'E';     // u8 reason, u8 winner, u8 by side, u16 plies
inline constexpr std::uint8_t kChatted = 't';    // u32 from, text
inline constexpr std::uint8_t kRefused = 'X';    // u8 refusal, text of what

class Writer {
 public:
  explicit Writer(std::uint8_t op) { m_Bytes.push_back(op); }
  Writer& U8(std::uint32_t v);
  Writer& U16(std::uint32_t v);
  Writer& U32(std::uint32_t v);
  Writer& Text(const std::string& text);
  Writer& MoveBytes(const Move& m);
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

 private:
  std::vector<std::uint8_t> m_Bytes;
};

// Reads fields after the opcode; any short read makes Ok() false for good.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> frame) : m_Frame(frame), m_Pos(frame.empty() ? 0 : 1) {}
  std::uint8_t Op() const { return m_Frame.empty() ? 0 : m_Frame[0]; }
  std::uint32_t U8();
  std::uint32_t U16();
  std::uint32_t U32();
  Move MoveBytes();
  std::string Rest();
  bool Ok() const { return m_Ok && !m_Frame.empty(); }

 private:
  std::uint32_t Take(int bytes);
  std::span<const std::uint8_t> m_Frame;
  std::size_t m_Pos;
  bool m_Ok = true;
};

// Client messages.
std::vector<std::uint8_t> JoinFrame(TableId table, Role role);
std::vector<std::uint8_t> MoveFrame(const Move& move);
std::vector<std::uint8_t> RequestFrame(RequestKind kind, int undoPlies = 0, const TimeRule& rule = {});
std::vector<std::uint8_t> AnswerFrame(RequestKind kind, bool agree);
std::vector<std::uint8_t> ClaimFrame(ClaimKind kind, int detail = 0);
std::vector<std::uint8_t> OpFrame(std::uint8_t op);  // ready, resign, leave

// One server message as a line of text ("move 1 red h2e2", "result time winner black by red
// plies 3"); tests compare these lines.
std::string Describe(std::span<const std::uint8_t> frame);

}  // namespace table::plain

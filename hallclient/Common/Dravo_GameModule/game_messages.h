// The game messages exchanged with the game server (a 4-byte header, then a packed
// little-endian payload; offsets count from the first header byte) and the codes with which
// the game module tells the window what happened.
//
// Readers check every value that later serves as an index or a state: seats (1 or 2, or 0
// where a result names none), the side to move (0 or 1), the negotiation state (0, 2, 4) and
// the move count of DRAVO_MSG_GAMEDATA (at most 50). Nothing is read past the message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hallclient/Common/flavour.h"

namespace hallclient {

// Sub ids, server to client.
constexpr uint8_t DRAVO_MSG_GAMEBEGIN = 1;
constexpr uint8_t DRAVO_MSG_USER_PLAYCHESS = 2;
constexpr uint8_t DRAVO_MSG_GAMEEND = 3;
constexpr uint8_t DRAVO_MSG_USER_CHANGESEAT = 5;
constexpr uint8_t DRAVO_MSG_USER_NOT_CHANGESEAT = 6;
constexpr uint8_t DRAVO_MSG_USER_AGR_CHANGESEAT = 7;
constexpr uint8_t Dravo_S_HQ = 8;      // dravo-hall
constexpr uint8_t DRAVO_MSG_UNDO = 8;  // dravo-pellum
constexpr uint8_t DRAVO_MSG_GAMEINFO = 9;
constexpr uint8_t DRAVO_MSG_GAMEDATA = 10;
constexpr uint8_t DRAVO_MSG_DELAYNAME = 11;  // dravo-pellum
constexpr uint8_t DRAVO_MSG_S_SETTIME_RED = 64;
constexpr uint8_t DRAVO_MSG_C_SETTIME_BLACK = 65;
constexpr uint8_t DRAVO_MSG_S_SETTIMEDISMISS = 68;
constexpr uint8_t DRAVO_MSG_S_GAMEBEGINREAL = 69;
constexpr uint8_t DRAVO_MSG_GAMEEND20 = 70;
constexpr uint8_t Dravo_S_LongTimeDoIt = 72;
// Sub ids, client to server.
constexpr uint8_t DRAVO_MSG_C_PLAYCHESS = 16;
constexpr uint8_t DRAVO_MSG_C_NOT_CHANGESEAT = 18;
constexpr uint8_t DRAVO_MSG_C_AGR_CHANGESEAT = 19;
constexpr uint8_t DRAVO_MSG_C_GIVEUP = 20;
constexpr uint8_t DRAVO_MSG_C_SETTIME = 66;
constexpr uint8_t DRAVO_MSG_C_SETTIME_ANSWER = 67;
constexpr uint8_t DRAVO_MSG_C_LONGTIMEDOIT_ANSWER = 71;
// The host's request exchanges: request, + 1 refuse, + 2 agree.
constexpr uint8_t DRAVO_MSG_DRAW_REQUEST = 32;
constexpr uint8_t DRAVO_MSG_UNDO_REQUEST = 48;

// Window notification codes (wParam of the notify message).
constexpr uint32_t NOTIFY_GAMEBEGIN = 0xC0000001;
constexpr uint32_t NOTIFY_GAMEOVER_0 = 0xC0000002;
constexpr uint32_t NOTIFY_REFRESH = 0xC0000003;
constexpr uint32_t NOTIFY_GAMEOVER_1 = 0xC0000004;
constexpr uint32_t NOTIFY_CHANGESEAT_ASK = 0xC0000005;
constexpr uint32_t NOTIFY_CHANGESEAT_REFUSED = 0xC0000006;
constexpr uint32_t NOTIFY_CHANGESEAT_AGREED = 0xC0000007;
constexpr uint32_t NOTIFY_GAMEOVER_2 = 0xC0000008;
constexpr uint32_t NOTIFY_GAMEOVER_3 = 0xC0000009;
constexpr uint32_t NOTIFY_DELAYNAME = 0xC000000A;
constexpr uint32_t NOTIFY_DRAW_REQUEST = 0xC0000010;
constexpr uint32_t NOTIFY_UNDO_REQUEST = 0xC0000020;
constexpr uint32_t NOTIFY_CAPTURE = 0xC0000031;
constexpr uint32_t NOTIFY_MOVE = 0xC0000032;
constexpr uint32_t NOTIFY_ROUNDRESULT_0 = 0xC0000050;
constexpr uint32_t NOTIFY_RULEWARNING = 0xC0000054;
constexpr uint32_t NOTIFY_SETTIME_EDIT = 64;
constexpr uint32_t NOTIFY_SETTIME_ANSWER = 65;
constexpr uint32_t NOTIFY_SETTIME_SETTLED = 66;
constexpr uint32_t NOTIFY_SETTIME_DISMISSED = 67;

// Notification code of a game-over (DRAVO_MSG_GAMEEND) of end kind 0-3; 0 for another kind.
uint32_t GameOverCode(uint8_t endKind);

// Reads little-endian fields of one message; a field past the end reads as 0 and marks the
// reader as overrun.
class MessageReader {
 public:
  MessageReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
  uint8_t U8(size_t offset) const;
  uint16_t U16(size_t offset) const;
  uint32_t U32(size_t offset) const;
  void Bytes(size_t offset, uint8_t* out, size_t n) const;
  bool Overrun() const { return m_Overrun; }

 private:
  const uint8_t* m_Data;
  size_t m_Size;
  mutable bool m_Overrun = false;
};

// Builds one message of `size` bytes (header included): the header as the host writes it,
// then the payload, every byte 0 until written.
class MessageWriter {
 public:
  MessageWriter(uint8_t mainType, uint8_t sub, uint16_t size);
  MessageWriter& U8(size_t offset, uint8_t v);
  MessageWriter& U16(size_t offset, uint16_t v);
  MessageWriter& U32(size_t offset, uint32_t v);
  MessageWriter& Bytes(size_t offset, const uint8_t* data, size_t n);
  const std::vector<uint8_t>& Data() const { return m_Data; }

 private:
  std::vector<uint8_t> m_Data;
};

// --- Server messages, decoded. Each reader returns false (with the reason) for a value out
// of its range; the caller has checked the size already.

struct GameBeginMsg {
  uint8_t seat = 0;  // dravo-hall: the seat that plays red; dravo-pellum: the one that plays black
  uint32_t stepTime = 0, gameTime = 0, readTime = 0;  // readTime: dravo-hall
  uint32_t extra = 0;  // dravo-pellum +13, kept for the window's result lines
};
bool ReadGameBegin(const Flavour& f, const MessageReader& r, GameBeginMsg& m, std::string& why);

struct PlayChessMsg {
  uint8_t fromX = 0, fromY = 0, toX = 0, toY = 0;
  uint32_t redUsed = 0, blackUsed = 0;  // dravo-hall
  uint8_t checkFlag = 0;                // dravo-hall
};
bool ReadPlayChess(const Flavour& f, const MessageReader& r, PlayChessMsg& m, std::string& why);

struct GameEndMsg {
  uint8_t param = 0;    // the notification's parameter: a seat 1-2, 0, or a byte no window knows
  uint8_t endKind = 0;  // 0-3; another kind notifies nothing
  uint32_t value[2] = {};
};
bool ReadGameEnd(const MessageReader& r, GameEndMsg& m, std::string& why);

struct GameInfoMsg {
  uint8_t seat = 0;
  uint32_t stepTime = 0, gameTime = 0, readTime = 0;
  uint32_t redUsed = 0, blackUsed = 0, spent = 0;  // dravo-hall
  uint8_t side = 0;                                // dravo-hall: 0 red, 1 black to move
  uint8_t negoState = 0;                           // dravo-hall: 0, 2 or 4
  uint32_t extra = 0;                              // dravo-pellum
  uint32_t stepLeft[2] = {}, gameLeft[2] = {};     // dravo-pellum, by side byte
};
bool ReadGameInfo(const Flavour& f, const MessageReader& r, GameInfoMsg& m, std::string& why);

struct GameDataMsg {
  static constexpr int kMaxMoves = 50;
  uint8_t count = 0;
  struct Move {
    uint8_t fromX, fromY, toX, toY;
  };
  std::array<Move, kMaxMoves> moves{};
};
bool ReadGameData(const MessageReader& r, GameDataMsg& m, std::string& why);

struct DelayNameMsg {
  char name[64] = {};  // always NUL-terminated
  uint16_t tail = 0;
  uint32_t param = 0;
};
bool ReadDelayName(const MessageReader& r, DelayNameMsg& m, std::string& why);

struct SetTimeMsg {
  uint32_t gameTime = 0, stepTime = 0, readTime = 0;
};
bool ReadSetTime(const MessageReader& r, SetTimeMsg& m, std::string& why);

struct GameBeginRealMsg {
  uint8_t redSeat = 0;
  uint32_t stepTime = 0, gameTime = 0, readTime = 0;
};
bool ReadGameBeginReal(const MessageReader& r, GameBeginRealMsg& m, std::string& why);

// The score record of DRAVO_MSG_GAMEEND20 (message bytes 14-113), field by field.
struct ScoreBlock {
  uint8_t head[9] = {};
  uint32_t score[8] = {};
  uint32_t money[8] = {};
  uint8_t props[8] = {};
  uint32_t value98 = 0, value102 = 0;
  uint8_t value106 = 0;
  uint32_t value110 = 0;
};
struct GameEnd20Msg {
  uint8_t param = 0;
  uint8_t endKind = 0;
  ScoreBlock score;
};
bool ReadGameEnd20(const MessageReader& r, GameEnd20Msg& m, std::string& why);

// --- Client messages.
std::vector<uint8_t> EncodeEmpty(const Flavour& f, uint8_t sub);
std::vector<uint8_t> EncodePlayChess(const Flavour& f, int fromX, int fromY, int toX, int toY);
std::vector<uint8_t> EncodeSetTime(const Flavour& f, uint32_t gameTime, uint32_t stepTime,
                                   uint32_t readTime, uint8_t flag, uint32_t last);
std::vector<uint8_t> EncodeSetTimeAnswer(const Flavour& f, bool agree);
std::vector<uint8_t> EncodeLongTimeDoItAnswer(const Flavour& f, bool insist, uint32_t kind);

}  // namespace hallclient

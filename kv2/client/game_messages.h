// The game messages between the kv2 client and the game server: their sub-types, the decoded
// form of each server message, its reader, and the writers of the client's messages.
//
// Every reader takes a buffer positioned at the start of the payload. It checks each value it
// reads that the client later uses as an index or a clock (rows, columns, sides, piece types,
// clock values) and returns false, with the buffer's read-error bit set and `out` untouched,
// when the payload is short or holds a value out of range.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "kv2/client/board_types.h"
#include "kv2/client/game_msg_buffer.h"

enum : uint32_t {
  MSG_GAME_STATE = 210,
  MSG_GAME_READY = 301,
  MSG_ASK_GAME_TYPE = 302,
  MSG_SET_GAME_TYPE = 303,
  MSG_GAME_TYPE_NOTICE = 304,
  MSG_GAME_START = 305,
  MSG_GAME_OVER = 306,
  MSG_TIME_RULE = 307,
  MSG_MOVE = 308,
  MSG_MOVE_NOTIFY = 309,
  MSG_REPENT_REQUEST = 310,
  MSG_REPENT_ASK = 311,
  MSG_REPENT_ANSWER = 312,
  MSG_REPENT_REFUSED = 313,
  MSG_UNDO = 314,
  MSG_DRAW_REQUEST = 315,
  MSG_DRAW_ASK = 316,
  MSG_DRAW_ANSWER = 317,
  MSG_DRAW_REFUSED = 318,
  MSG_RESIGN = 319,
  MSG_RESULT_REACHED = 320,
  MSG_SYSTEM_TEXT = 321,
};

// Game types of messages 303 and 304.
enum : int32_t { GAME_TYPE_NORMAL = 257, GAME_TYPE_QUICK = 258 };

// Payload sizes of the fixed-size messages.
constexpr int kMsgGameTypeSize = 16;
constexpr int kMsgGameOverSize = 28;
constexpr int kMsgTimeRuleSize = 36;
constexpr int kMsgMoveNotifySize = 52;
constexpr int kMsgMoveSize = 8;
constexpr int kMsgRepentAnswerSize = 5;
constexpr int kMoveListRecordSize = 12;  // from cell, to cell, elapsed seconds
static_assert(kMsgMoveNotifySize == 2 * sizeof(BoardCell) + 2 * 4 + CLOCK_COUNT * 4);
static_assert(kMoveListRecordSize == 2 * sizeof(BoardCell) + 4);
static_assert(kMsgTimeRuleSize == CLOCK_COUNT * 4);

// Clock values outside this range (in seconds) are brought into it when read.
constexpr float kMaxClockSeconds = 1.0e7f;

struct MsgGameState {  // 210
  int32_t ownSide = 0;
  GameStateRecord state;
  bool operator==(const MsgGameState&) const = default;
};

struct MsgGameType {  // 304 (and the layout of 303)
  int32_t gameType = 0;
  uint32_t reserved[3] = {};
  bool operator==(const MsgGameType&) const = default;
};

struct MsgGameStart {  // 305
  int32_t firstSide = 0;
  int32_t ownSide = 0;
  float gameTime = 0, stepTime = 0, limitTime = 0;
  std::string text1, text2;
  int32_t value1 = 0, value2 = 0;
  bool operator==(const MsgGameStart&) const = default;
};

struct MsgGameOver {  // 306
  int32_t resultType = 0;
  int32_t unused1 = 0, unused2 = 0;
  int32_t redValue = 0;
  int32_t unused3 = 0;
  int32_t blackValue = 0;
  int32_t unused4 = 0;
  bool operator==(const MsgGameOver&) const = default;
};

struct MsgTimeRule {  // 307
  float clocks[CLOCK_COUNT] = {};
  bool operator==(const MsgTimeRule&) const = default;
};

struct MsgMoveNotify {  // 309
  BoardCell from{};
  BoardCell to{};
  int32_t side = 0;
  int32_t unused = 0;
  float clocks[CLOCK_COUNT] = {};
  bool operator==(const MsgMoveNotify&) const = default;
};

struct MsgCount {  // 311 and 314
  int32_t count = 0;
  bool operator==(const MsgCount&) const = default;
};

struct MsgSystemText {  // 321
  int32_t kind = 0;
  std::string text;
  bool operator==(const MsgSystemText&) const = default;
};

// 301, 302, 313, 318: nothing is read, but the payload must still fit the buffer.
struct MsgEmpty {
  bool operator==(const MsgEmpty&) const = default;
};

// The move records of 210: a count, then from cell, to cell and elapsed seconds for each.
bool ReadMoveList(CGameMsgBuffer& buffer, std::vector<MoveRecord>& moves);
bool ReadGameState(CGameMsgBuffer& buffer, GameStateRecord& state);
bool ReadMsgEmpty(CGameMsgBuffer& buffer, MsgEmpty& out);
bool ReadMsgGameState(CGameMsgBuffer& buffer, MsgGameState& out);
bool ReadMsgGameType(CGameMsgBuffer& buffer, MsgGameType& out);
bool ReadMsgGameStart(CGameMsgBuffer& buffer, MsgGameStart& out);
bool ReadMsgGameOver(CGameMsgBuffer& buffer, MsgGameOver& out);
bool ReadMsgTimeRule(CGameMsgBuffer& buffer, MsgTimeRule& out);
bool ReadMsgMoveNotify(CGameMsgBuffer& buffer, MsgMoveNotify& out);
bool ReadMsgCount(CGameMsgBuffer& buffer, MsgCount& out);
bool ReadMsgSystemText(CGameMsgBuffer& buffer, MsgSystemText& out);

// 303: the game type and three zero values.
CGameMsgBuffer& WriteMsgGameType(CGameMsgBuffer& buffer, int32_t gameType);
// 312: the agree byte (1 agree, 0 refuse) and a count (sent as 0).
CGameMsgBuffer& WriteAgreeAndCount(CGameMsgBuffer& buffer, bool agree, int32_t count);

// Takes a received payload into a fresh buffer and positions it for reading. A payload over
// the buffer's capacity, a negative length or missing bytes set the write-error bit.
bool LoadPayload(CGameMsgBuffer& buffer, const void* data, int length);

// Decodes a received payload with `reader`; any error throws std::invalid_argument with the
// text "packet extract error.".
template <typename Msg>
Msg ExtractGameMessage(const void* data, int length, bool (*reader)(CGameMsgBuffer&, Msg&)) {
  CGameMsgBuffer buffer;
  Msg msg{};
  if (!LoadPayload(buffer, data, length) || !reader(buffer, msg) || buffer.HasError()) {
    throw std::invalid_argument("packet extract error.");
  }
  return msg;
}

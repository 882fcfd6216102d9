// The hall packets of the KerrowV2 protocol as the server sees them: one record per packet
// form, Encode for each (the packet's bytes) and Decode for each (false, record unchanged, when
// the packet is not of that form: wrong type, or a field cut short). The server writes what the
// plug-in reads and reads what the host and the plug-in send; the records of both directions
// are here so that either side can be checked against the other.
//
// Field order follows each record. Notes on the forms:
//   134 and 151 carry an optional tail (two strings / one bool) after their fields.
//   303 and 305 share one form (GameStartNot), as do 304 and 308 (GameTableNot); the record
//       holds its type.
//   306 carries the game message's bytes after its three fields (GameLogic).
//   187, 257, 267: the header alone (EncodeBare).
//   165 is this host's own: a table's game value and its two parameters.
//   769 items are {user id, chair, state, table, spare}.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hosts/kerrowv2/server/hall_wire.h"

namespace kerrowv2::server {

// Packet types.
enum : uint32_t {
  kLoginReq = 1,
  kLoginAck = 2,
  kGameStartReq = 4,  // the host's ready request (the window's start button): the header alone
  kSeatUserNot = 132,
  kChatMessageAck = 134,
  kChatMessageReq = 135,
  kRoomChatMessageAck = 136,
  kUserTableNot = 139,
  kTableFlagNot = 141,
  kUserTableInfoNot = 142,
  kPrivateChatMessageAck = 151,
  kTableSeatNot = 153,
  kUserStateNot = 154,
  kEnableWatchReq = 155,
  kUserGameStateNot = 165,
  kGameLeaveNot = 187,
  kGameLeaveNot2 = 257,
  kGameReadyNot = 267,
  kForceAlertNoEnoughMoneyNot = 268,
  kGameEnterReq = 301,
  kGameStart = 303,
  kGameStop = 304,
  kGameScene = 305,
  kGameLogic = 306,
  kGameSysMessage = 307,
  kGameContinue = 308,
  kGameSeatContinueNot = 309,
  kUserListNot = 519,
  kGameTextReq = 520,
  kUserInfoNot = 521,
  kClientLogReq = 602,
  kTableUserListNot = 769,
};

// The host's login exchange.
struct LoginReq {
  std::string userName;
  int32_t userId = 0;
  int32_t table = -1;
  int32_t chair = -1;
};
struct LoginAck {
  int32_t result = 0;
  std::string gameName = "Dravo";
  std::string serverName;
  std::string text1, text2, text3;
  std::string valueList;
  int32_t seatCount = 2;
  int32_t serverParam = 0;
  int32_t serverId = 0;
  int32_t userId = 0;
  int32_t table = -1;
  int32_t chair = -1;
};

// Server to host.
struct SeatUserNot {  // 132
  int32_t table = 0, chair = 0, state = 0, userId = 0;
  std::string name;
};
struct ChatMessageAck {  // 134
  int32_t value = 0;
  std::string text1, text2;
  bool hasTail = false;
  std::string text3, text4;
};
struct RoomChatMessageAck {  // 136
  int32_t senderId = 0;
  std::string text1, text2;
};
struct UserTableNot {  // 139
  int32_t userId = 0, table = 0;
};
struct TableFlagNot {  // 141
  int32_t table = 0;
};
struct UserTableInfoNot {  // 142
  int32_t userId = 0, chair = 0, state = 0, spare = 0, table = 0;
};
struct PrivateChatMessageAck {  // 151
  int32_t value = 0;
  std::string text;
  bool hasFlag = false;
  bool flag = false;
};
struct TableSeatNot {  // 153
  int32_t table = 0, chair = 0;
};
struct UserStateNot {  // 154
  int32_t userId = 0, state = 0, spare = 0;
};
struct UserGameStateNot {  // 165
  int32_t table = 0, gameValue = 0, value1 = 0, value2 = 0;
};
struct ForceAlertNoEnoughMoneyNot {  // 268
  std::string text1, text2;
  bool flag = false;
};
struct GameStartNot {  // 303 (start) or 305 (scene of a game under way)
  uint32_t type = kGameStart;
  uint32_t table = 0;
  int32_t first = 0, second = 0;
};
struct GameTableNot {  // 304 (stop) or 308 (continue)
  uint32_t type = kGameStop;
  uint32_t table = 0;
};
struct GameSysMessage {  // 307
  uint32_t table = 0;
  bool system = true;
  std::string text;
};
struct GameSeatContinueNot {  // 309
  uint32_t table = 0, chair = 0;
};
struct UserListNot {  // 519
  int32_t userId = 0;
  bool replaceAll = false;
  std::vector<std::pair<std::string, int32_t>> properties;
};
struct UserInfoNot {  // 521
  int32_t userId = 0, partnerId = 0;
  std::string property, text2;
  int32_t value = 0;
  std::string text3;
};
struct TableUserItem {
  int32_t userId = 0, chair = -1, state = 0, table = -1, spare = 0;
};
struct TableUserListNot {  // 769
  std::vector<TableUserItem> items;
};

// Both ways.
struct GameLogic {  // 306: a game message
  uint32_t tick = 0;
  uint32_t table = 0;
  uint32_t subType = 0;
  Bytes payload;
};

// Host to server.
struct ChatMessageReq {  // 135
  std::string target, text;
};
struct EnableWatchReq {  // 155
  int32_t enabled = 0;
};
struct GameEnterReq {  // 301
  uint32_t table = 0;
};
struct GameTextReq {  // 520
  char value = 0;
  std::string text, extra;
};
struct ClientLogReq {  // 602
  std::string heading, text;
};

// Every record with a codec of its own.
#define KERROWV2_HALL_RECORDS(X) \
  X(LoginReq) \
  X(LoginAck) \
  X(SeatUserNot) \
  X(ChatMessageAck) \
  X(RoomChatMessageAck) \
  X(UserTableNot) \
  X(TableFlagNot) \
  X(UserTableInfoNot) \
  X(PrivateChatMessageAck) \
  X(TableSeatNot) \
  X(UserStateNot) \
  X(UserGameStateNot) \
  X(ForceAlertNoEnoughMoneyNot) \
  X(GameStartNot) \
  X(GameTableNot) \
  X(GameSysMessage) \
  X(GameSeatContinueNot) \
  X(UserListNot) \
  X(UserInfoNot) \
  X(TableUserListNot) \
  X(GameLogic) \
  X(ChatMessageReq) \
  X(EnableWatchReq) \
  X(GameEnterReq) \
  X(GameTextReq) \
  X(ClientLogReq)

#define KERROWV2_HALL_CODEC(Record)   \
  Bytes Encode(const Record& record); \
  bool Decode(ByteView packet, Record& record);
KERROWV2_HALL_RECORDS(KERROWV2_HALL_CODEC)
#undef KERROWV2_HALL_CODEC

// A packet of the header alone (187, 257, 267).
Bytes EncodeBare(uint32_t type);

}  // namespace kerrowv2::server

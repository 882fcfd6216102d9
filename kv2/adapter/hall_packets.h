// The hall packets the adapter reads and writes, each as a record with the defaults it has
// when constructed (they stay where a read finds no data), one reader per packet form
// (header, then the fields, from the buffer's current position; the type is not checked: the
// caller dispatches by type first) and the writers of the forms it builds. Fields go through
// the host buffer's own operators; the encoding is the host's.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hosts/kerrowv2/hall_records.h"
#include "hosts/kerrowv2/ser_buffer.h"

// Hall packet types the adapter names.
enum : uint32_t {
  HP_SEAT_USER_NOT = 132,
  HP_CHAT_MESSAGE_ACK = 134,
  HP_CHAT_MESSAGE_REQ = 135,
  HP_ROOM_CHAT_MESSAGE_ACK = 136,
  HP_USER_TABLE_NOT = 139,
  HP_TABLE_FLAG_NOT = 141,
  HP_USER_TABLE_INFO_NOT = 142,
  HP_PRIVATE_CHAT_MESSAGE_ACK = 151,
  HP_TABLE_SEAT_NOT = 153,
  HP_USER_STATE_NOT = 154,
  HP_ENABLE_WATCH_REQ = 155,
  HP_USER_GAME_STATE_NOT = 165,
  HP_GAME_LEAVE_NOT = 187,
  HP_GAME_LEAVE_NOT_2 = 257,
  HP_FORCE_LEAVE_LOBBY_NOT = 258,
  HP_GAME_READY_NOT = 267,
  HP_FORCE_ALERT_NO_ENOUGH_MONEY_NOT = 268,
  HP_GAME_ENTER_REQ = 301,
  HP_SEAT_CHANGED_NOT = 302,
  GAME_PACKAGE_START = 303,
  GAME_PACKAGE_STOP = 304,
  GAME_PACKAGE_SCENE = 305,
  GAME_PACKAGE_LOGIC = 306,
  GAME_PACKAGE_SYS_MESSAGE = 307,
  GAME_PACKAGE_CONTINUE_GAME = 308,
  HP_GAME_SEAT_CONTINUE_NOT = 309,
  HP_USER_LIST_NOT = 519,
  HP_GAME_TEXT_REQ = 520,
  HP_USER_INFO_NOT = 521,
  HP_CLIENT_LOG_REQ = 602,
  HP_TABLE_USER_LIST_NOT = 769,
};

// A packet string's length from which only the length travels.
constexpr uint32_t kLongPacketString = 4096;
// The bytes of a 306 ahead of its payload (header, tick, table, sub-type).
constexpr uint32_t kGameLogicHeadBytes = 20;

struct ptSeatUserNot {  // 132
  ptPacketHeader header;
  int32_t table = 0, chair = 0, state = 0, userId = 0;
  std::string text;
};
struct ptTwoValueNot {  // 139 {user id, table} and 153 {table, chair}
  ptPacketHeader header;
  int32_t first = 0, second = 0;
};
struct ptTableFlagNot {  // 141
  ptPacketHeader header;
  int32_t table = 0;
};
struct ptUserTableInfoNot {  // 142
  ptPacketHeader header;
  int32_t userId = 0, value2 = 0, value3 = 0, value4 = 0, table = 0;
};
struct ptUserStateNot {  // 154
  ptPacketHeader header;
  int32_t userId = 0, value2 = 0, value3 = 0;
};
struct ptGameStartNot {  // 303 GAME_PACKAGE_START, 305 GAME_PACKAGE_SCENE
  ptPacketHeader header;
  uint32_t table = static_cast<uint32_t>(-1);
  int32_t first = 0, second = 0;
};
struct ptGameTableNot {  // 304 GAME_PACKAGE_STOP, 308 GAME_PACKAGE_CONTINUE_GAME
  ptPacketHeader header;
  uint32_t table = static_cast<uint32_t>(-1);
};
struct ptGameLogic {  // 306 GAME_PACKAGE_LOGIC
  ptGameLogic();
  ptPacketHeader header{GAME_PACKAGE_LOGIC};
  uint32_t tick;
  uint32_t table = static_cast<uint32_t>(-1);
  uint32_t subType = 0;
  const uint8_t* payload = nullptr;  // read: into the buffer, valid while it lives
  uint32_t payloadLength = 0;
};
struct ptGameSysMessage {  // 307
  ptPacketHeader header;
  uint32_t table = static_cast<uint32_t>(-1);
  bool system = true;
  std::string text;
};
struct ptGameSeatContinueNot {  // 309
  ptPacketHeader header;
  uint32_t table = static_cast<uint32_t>(-1);
  uint32_t chair = static_cast<uint32_t>(-1);
};
struct ptUserListNot {  // 519
  ptPacketHeader header{HP_USER_LIST_NOT};
  int32_t userId = 0;
  bool replaceAll = false;
  std::map<std::string, int32_t> properties;
};
struct ptUserInfoNot {  // 521
  ptPacketHeader header{HP_USER_INFO_NOT};
  int32_t userId = 0, partnerId = 0;
  std::string property, text2;
  int32_t value = 0;
  std::string text3;
};
struct ptTableUserListNot {  // 769: five values per item, the user id first, the table fourth
  ptPacketHeader header;
  std::vector<std::array<int32_t, 5>> items;
};
struct ptSeatChangedNot {  // 302, local: built by the network player for the game window
  ptPacketHeader header{HP_SEAT_CHANGED_NOT};
  uint32_t chair = 0;
  int32_t cause = 0;
};

// Packet strings and property lists.
void ReadPacketString(CSerBuffer& buffer, std::string& text);
void WritePacketString(CSerBuffer& buffer, const std::string& text);
void ReadPropertyMap(CSerBuffer& buffer, std::map<std::string, int32_t>& properties);
// Backslash + n is a line feed, two backslashes one; any other escape is dropped.
std::string UnescapeText(const std::string& text);

CSerBuffer& operator>>(CSerBuffer& b, ptSeatUserNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptChatMessageAck& p);
CSerBuffer& operator>>(CSerBuffer& b, ptRoomChatMessageAck& p);
CSerBuffer& operator>>(CSerBuffer& b, ptTwoValueNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptTableFlagNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptUserTableInfoNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptPrivateChatMessageAck& p);
CSerBuffer& operator>>(CSerBuffer& b, ptUserStateNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptForceAlertNoEnoughMoneyNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptGameStartNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptGameTableNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptGameLogic& p);
CSerBuffer& operator>>(CSerBuffer& b, ptGameSysMessage& p);
CSerBuffer& operator>>(CSerBuffer& b, ptGameSeatContinueNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptUserListNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptUserInfoNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptTableUserListNot& p);
CSerBuffer& operator>>(CSerBuffer& b, ptSeatChangedNot& p);

void WriteGameEnterReq(CSerBuffer& b, uint32_t table);
void WriteSeatChangedNot(CSerBuffer& b, const ptSeatChangedNot& p);
// False (nothing written) when the payload would not fit behind the header.
bool WriteGameLogic(CSerBuffer& b, const ptGameLogic& p);

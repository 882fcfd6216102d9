// The host's records of the hall: users and tables as the host keeps them from the hall
// packets, the game server's description of the room, the user states, and the records the
// host's own handlers take (chat, forced alerts, forced leave).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// User states as the host keeps them. At 2 or below the user is not at a table (game packets
// are not dispatched); from 3 on the user sits at one.
enum : int {
  USER_STATE_NONE = 0,
  USER_STATE_LOBBY = 1,      // logged in, in the room
  USER_STATE_STANDING = 2,   // at a table, not seated yet
  USER_STATE_SEATED = 3,     // seated, not ready
  USER_STATE_READY = 4,      // asked to start
  USER_STATE_PLAYING = 5,    // in the game
  USER_STATE_OFFLINE = 6,    // in the game, connection lost
  USER_STATE_WATCHING = 7,   // at the table as a watcher
  USER_STATE_AWAY = 8,       // in the game, away from the keyboard
};

struct HallUserRecord {
  int userId = 0;
  std::string name;  // GBK
  int voice = 0;     // nonzero: male voice
  int level = 0;
  int score = 0;
  int face = 0;
  int extraValue = 0;
  int extraFlag = 0;
  int state = USER_STATE_NONE;
  int table = -1;
  int chair = -1;
};

struct HallTableRecord {
  std::vector<int> seats;  // user id per chair; 0 or less is an empty seat
  int value1 = 0;          // the table's two parameters
  int value2 = 0;
  int gameValue = 0;       // above 0 while a game is under way
  bool flagged = false;    // the table flag notice came
};

// What the game server says about the room; fetched by value.
struct ptGServerInfo {
  std::string gameName;    // skin folder, settings and screenshot names
  std::string serverName;  // shown as the engine window's title
  std::string text1, text2, text3;  // descriptive texts
  std::string valueList;   // lines "number<separator>value"
  int seatCount = 2;
  int serverParam = 0;
  int serverId = 0;
};

// Records the host's handlers take from the plug-in (CPlayer::OnPacket).
struct ptChatMessageAck {  // 134
  int32_t value = 0;
  std::string text1, text2, text3, text4;
};
struct ptRoomChatMessageAck {  // 136
  int32_t senderId = 0;
  std::string text1, text2;
};
struct ptPrivateChatMessageAck {  // 151
  int32_t value = 0;
  std::string text;
  bool flag = false;
};
struct ptForceAlertNoEnoughMoneyNot {  // 268
  uint32_t type = 268;
  std::string text1, text2;
  bool flag = false;
};
// A forced leave of the table, handed in memory to CRoomManager::OnPacket.
struct ptForceLeaveLobbyNot {
  uint32_t type = 258;
  uint8_t flag1 = 0;
  uint8_t flag2 = 0;
  std::string text;
};

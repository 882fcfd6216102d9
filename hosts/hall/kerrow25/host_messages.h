// The Kerrow25 host's own messages between a table's server and its clients (main type 2;
// the games use 19 and 20). Little-endian, packed, sizes include the 4-byte VNetMsgHead.
// Declared once here: the table server writes them with these encoders, the host's game
// module base reads them with DecodeHostMessage.
//
//  sub name               size     payload
//   1  HOST_MSG_ENTER      52      +4 seat 1-8, +5 ready 0/1, +6 props (VState), +7 0,
//                                  +8 u32 user id, +12 i32 score, +16 i32 money,
//                                  +20 char[32] name (GBK, NUL within the field)
//   2  HOST_MSG_LEAVE       5      +4 seat 1-8
//   3  HOST_MSG_READY       6      +4 seat 1-8, +5 ready 0/1 (also client to server)
//   4  HOST_MSG_CHAT     7+n       +4 seat 0-8 (0: the host), +5 u16 n 1-255, +7 n bytes GBK
//   5  HOST_MSG_ROOM       68      +4 the 64-byte room record (room_record.h)
//   6  HOST_MSG_MONEY      14      +4 seat 1-8, +5 props, +6 i32 score, +10 i32 money
//   7  HOST_MSG_CODE       12      +4 u32 host code (0x40040005 table reset, 0x40040014 idle
//                                  board, 0x40040015 not enough money), +8 u32 lParam
//   8  HOST_MSG_SELF        6      +4 own seat 0-8 (0: none), +5 watcher 0/1
//
// The header carries the direct flag only (never compressed or encrypted), as the encoder
// writes it. Anything else (other header flags, another size, a value out of range, an
// unknown sub id) is refused whole.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "hosts/hall/kerrow25/game_user_data.h"
#include "hosts/hall/kerrow25/room_record.h"

namespace kerrow25 {

constexpr uint8_t kHostMainType = 2;

enum HostSub : uint8_t {
  HOST_MSG_ENTER = 1,
  HOST_MSG_LEAVE = 2,
  HOST_MSG_READY = 3,
  HOST_MSG_CHAT = 4,
  HOST_MSG_ROOM = 5,
  HOST_MSG_MONEY = 6,
  HOST_MSG_CODE = 7,
  HOST_MSG_SELF = 8,
};

constexpr uint32_t HOST_CODE_TABLE_RESET = 0x40040005;
constexpr uint32_t HOST_CODE_IDLE_BOARD = 0x40040014;
constexpr uint32_t HOST_CODE_NO_MONEY = 0x40040015;

constexpr int kHostSeats = 8;
constexpr size_t kHostChatMax = 255;

struct HostEnter {
  uint8_t seat = 0;
  GameUserData user;
};
struct HostLeave {
  uint8_t seat = 0;
};
struct HostReady {
  uint8_t seat = 0;
  bool ready = false;
};
struct HostChat {
  uint8_t seat = 0;
  std::string text;  // GBK
};
struct HostRoom {
  RoomRecord room;
};
struct HostMoney {
  uint8_t seat = 0;
  VState props = 0;
  int32_t score = 0;
  int32_t money = 0;
};
struct HostCode {
  uint32_t code = 0;
  uint32_t lParam = 0;
};
struct HostSelf {
  uint8_t seat = 0;
  bool watcher = false;
};

using HostMessage =
    std::variant<HostEnter, HostLeave, HostReady, HostChat, HostRoom, HostMoney, HostCode, HostSelf>;

// The message's name as error lines give it ("HOST_MSG_ENTER"); "?" for another sub id.
const char* HostMessageName(uint8_t sub);

std::vector<uint8_t> EncodeHostMessage(const HostMessage& message);

// True when `data` carries the host's main type (whatever else it holds).
bool IsHostMessage(const uint8_t* data, size_t length);
// False with the reason ("HOST_MSG_CHAT: length 0 outside 1-255") when the bytes are no
// well-formed host message; `out` is then untouched.
bool DecodeHostMessage(const uint8_t* data, size_t length, HostMessage& out, std::string& why);

}  // namespace kerrow25

// How a client of the Kerrow25 tables asks for its seat: the host's network core sends it
// first on a new connection (main type 2, the host's, sub id 9), 45 bytes:
//   +4 u32 table, +8 u8 seat wish (0 any free seat, 1 red, 2 black, 255 to watch),
//   +9 u32 user id (1 or more), +13 char[32] name (GBK, NUL within the field).
// The table server answers with the host's own messages (HOST_MSG_SELF first).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerrow25::server {

constexpr uint8_t HOST_MSG_JOIN = 9;
constexpr uint8_t kSeatAny = 0, kSeatRed = 1, kSeatBlack = 2, kSeatWatch = 255;

struct JoinRequest {
  uint32_t table = 1;
  uint8_t seat = kSeatAny;
  uint32_t userId = 0;
  std::string name;  // GBK, at most 31 bytes
};

std::vector<uint8_t> EncodeJoin(const JoinRequest& join);
// False (with the reason) for bytes that are no well-formed join request.
bool DecodeJoin(std::span<const uint8_t> frame, JoinRequest& out, std::string& why);

}  // namespace kerrow25::server

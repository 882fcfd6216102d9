/*
 * Turns a join request into its fixed 45-byte frame and back. Both directions share the same
 * offsets and little-endian numbers, so a change to one needs the other. Decoding checks the
 * frame's shape before its values and fills the result only when everything passed.
 */
#include "hosts/hall/server/join_message.h"

#include <algorithm>
#include <cstring>

namespace kerrow25::server {

namespace {
constexpr size_t kJoinSize = 45;
constexpr uint8_t kHostMain = 2;
}  // namespace

std::vector<uint8_t> EncodeJoin(const JoinRequest& join) {
  std::vector<uint8_t> b(kJoinSize, 0);
  b[0] = static_cast<uint8_t>(kJoinSize);
  b[2] = static_cast<uint8_t>(kHostMain << 2);
  b[3] = HOST_MSG_JOIN;
  for (int i = 0; i < 4; ++i) b[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(join.table >> (8 * i));
  b[8] = join.seat;
  for (int i = 0; i < 4; ++i) b[9 + static_cast<size_t>(i)] = static_cast<uint8_t>(join.userId >> (8 * i));
  // At most 31 of the field's 32 bytes are copied, so the last stays zero and ends the name; a
  // longer one is cut.
  std::memcpy(b.data() + 13, join.name.data(), std::min<size_t>(join.name.size(), 31));
  return b;
}

bool DecodeJoin(std::span<const uint8_t> f, JoinRequest& out, std::string& why) {
  if (f.size() != kJoinSize || (f[0] | ((f[1] & 0x7F) << 8)) != kJoinSize || (f[2] >> 2) != kHostMain ||
      f[3] != HOST_MSG_JOIN) {
    why = "no join request (" + std::to_string(f.size()) + " bytes)";
    return false;
  }
  JoinRequest j;
  // The top byte is widened before its shift, as 0x80 << 24 does not fit an int.
  j.table = static_cast<uint32_t>(f[4] | f[5] << 8 | f[6] << 16) | static_cast<uint32_t>(f[7]) << 24;
  j.seat = f[8];
  j.userId = static_cast<uint32_t>(f[9] | f[10] << 8 | f[11] << 16) | static_cast<uint32_t>(f[12]) << 24;
  const char* name = reinterpret_cast<const char*>(f.data() + 13);
  // A result of 32 means no NUL was found within the field.
  const size_t length = strnlen(name, 32);
  if (length == 32) {
    why = "join request: the name is not ended inside its field";
    return false;
  }
  j.name.assign(name, length);
  if (j.seat != kSeatAny && j.seat != kSeatRed && j.seat != kSeatBlack && j.seat != kSeatWatch) {
    why = "join request: seat " + std::to_string(j.seat);
    return false;
  }
  if (j.userId == 0) {
    why = "join request: user id 0";
    return false;
  }
  out = j;
  return true;
}

}  // namespace kerrow25::server

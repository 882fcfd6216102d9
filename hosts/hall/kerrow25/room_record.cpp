/*
 * Packs a RoomRecord into fixed offsets of a 64-byte little-endian buffer and unpacks it again,
 * checking the texts and the small-range bytes on the way in. Writer and reader spell out the same
 * offsets separately, so a change to one needs the same change in the other.
 */
#include "hosts/hall/kerrow25/room_record.h"

#include <algorithm>
#include <cstring>

namespace kerrow25 {
namespace {

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void PutText(uint8_t* p, size_t field, const std::string& s) {
  std::memset(p, 0, field);
  // At most field - 1 bytes are copied, so the zero fill leaves a terminator: 40 bytes in a field
  // of 32 keep their first 31.
  std::memcpy(p, s.data(), std::min(s.size(), field - 1));
}
// The text of a field that must hold its terminator.
bool GetText(const uint8_t* p, size_t field, std::string& out) {
  const void* nul = std::memchr(p, 0, field);
  if (!nul) return false;
  out.assign(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(nul) - p);
  return true;
}

}  // namespace

void WriteRoomRecord(const RoomRecord& room, uint8_t out[kRoomRecordSize]) {
  std::memset(out, 0, kRoomRecordSize);
  PutText(out, 32, room.name);
  PutU32(out + 32, room.roomId);
  PutU32(out + 36, room.baseStake);
  PutText(out + 40, 16, room.moneyName);
  out[56] = room.moneyGame ? 1 : 0;
  out[61] = room.matchStage;
  out[62] = static_cast<uint8_t>(static_cast<uint16_t>(room.flags));
  out[63] = static_cast<uint8_t>(static_cast<uint16_t>(room.flags) >> 8);
}

bool ReadRoomRecord(const uint8_t in[kRoomRecordSize], RoomRecord& out, std::string& why) {
  // Filled locally and moved out at the end, so a refused record leaves the caller's out as it
  // was.
  RoomRecord r;
  if (!GetText(in, 32, r.name)) {
    why = "room name not terminated";
    return false;
  }
  if (!GetText(in + 40, 16, r.moneyName)) {
    why = "money name not terminated";
    return false;
  }
  if (in[56] > 1) {
    why = "money game " + std::to_string(in[56]) + " is not 0 or 1";
    return false;
  }
  if (in[61] > 2) {
    why = "match stage " + std::to_string(in[61]) + " outside 0-2";
    return false;
  }
  r.roomId = GetU32(in + 32);
  r.baseStake = GetU32(in + 36);
  r.moneyGame = in[56] == 1;
  r.matchStage = in[61];
  // Bytes 00 80 make 0x8000, which becomes -32768 and so counts as a match room.
  r.flags = static_cast<int16_t>(in[62] | (in[63] << 8));
  out = std::move(r);
  return true;
}

}  // namespace kerrow25

// The room record (Sendra2::GameServerInfo): 64 bytes the host keeps for the table's room.
//   +0  char[32] room name (GBK)          +32 u32 room id      +36 u32 base stake
//   +40 char[16] money name (GBK; empty: "游戏币")              +56 u8 money game 0/1
//   +57 3 bytes 0                          +60 u8 0             +61 u8 match stage 0-2
//   +62 i16 flags: a match room when negative or when bit 2 is set
#pragma once

#include <cstdint>
#include <string>

namespace kerrow25 {

constexpr size_t kRoomRecordSize = 64;

struct RoomRecord {
  std::string name;       // GBK, at most 31 bytes
  uint32_t roomId = 0;
  uint32_t baseStake = 0;
  std::string moneyName;  // GBK, at most 15 bytes
  bool moneyGame = false;
  uint8_t matchStage = 0;
  int16_t flags = 0;

  bool IsMatchRoom() const { return flags < 0 || (flags & 4) != 0; }
  bool operator==(const RoomRecord&) const = default;
};

void WriteRoomRecord(const RoomRecord& room, uint8_t out[kRoomRecordSize]);
// False with the reason for a record whose values are out of range.
bool ReadRoomRecord(const uint8_t in[kRoomRecordSize], RoomRecord& out, std::string& why);

}  // namespace kerrow25

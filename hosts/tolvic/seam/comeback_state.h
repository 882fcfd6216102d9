// ComebackState: the host's snapshot of a game in progress (IGameClient::ComebackGame), for a
// game just started as well as one joined late. On the wire (little-endian):
//
//   0  u32 total length of the record, this field included
//   4  u16 red seat            6  u16 mode (not used by the client)
//   8  u32 game time used by seat 0 (ms)   12 u32 used by seat 1 (ms)
//   16 u32 step time left on the current move (ms)   20 8 bytes not read
//   28 TimeLimits   44 u16 move count n   46 n x RemoteMove
//   46 + 5n  u16 score of seat 0, u16 score of seat 1
//   50 + 5n  u32 paused   54 + 5n  u32 sides swap      -> 58 + 5n bytes in all
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/tolvic/seam/game_records.h"

namespace tolvic {

struct ComebackState {
  uint16_t redSeat = 0;
  uint16_t mode = 0;
  uint32_t usedTime[2] = {0, 0};
  uint32_t stepLeft = 0;
  TimeLimits limits = kDefaultTimeLimits;
  std::vector<RemoteMove> moves;
  uint16_t scores[2] = {0, 0};
  uint32_t paused = 0;
  uint32_t sidesSwap = 0;
};

constexpr size_t kComebackFixedSize = 58;
constexpr size_t kComebackMovesAt = 46;

// Reads within both the record's own length and the `bytes` the host handed over: a length
// below 46 (the move count's end), or below 58 + 5n once n is known, or more than the bytes
// hold is refused with a reason in `why`, and `out` is left unchanged.
bool ReadComebackState(Bytes bytes, ComebackState& out, std::string* why = nullptr);
// The record of exactly 58 + 5n bytes.
std::vector<uint8_t> WriteComebackState(const ComebackState& state);

}  // namespace tolvic

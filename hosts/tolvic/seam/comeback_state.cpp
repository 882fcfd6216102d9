/*
 * Converts a game snapshot between its struct and its byte record. Reading checks the lengths
 * first, then fills a local state that replaces the caller's only at the end, so a refused record
 * changes nothing. Writing appends the fields in the order of the reader's offsets.
 */
#include "hosts/tolvic/seam/comeback_state.h"

#include <algorithm>

namespace tolvic {
namespace {

bool Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

bool ReadComebackState(Bytes bytes, ComebackState& out, std::string* why) {
  if (bytes.size() < 4) return Refuse(why, "shorter than its length field");
  const uint32_t total = ReadU32(bytes, 0);
  if (total > bytes.size()) return Refuse(why, "length beyond the bytes handed over");
  // Must come before the move count at 44 is read, which is only covered from a length of 46 on.
  if (total < kComebackMovesAt) return Refuse(why, "length does not cover the move count");
  const size_t count = ReadU16(bytes, 44);
  // The count has 16 bits, so this is at most 327733 and cannot overflow; three moves need 73
  // bytes.
  const size_t need = kComebackFixedSize + 5 * count;
  if (total < need) return Refuse(why, "length does not cover the moves");

  ComebackState state;
  state.redSeat = ReadU16(bytes, 4);
  state.mode = ReadU16(bytes, 6);
  state.usedTime[0] = ReadU32(bytes, 8);
  state.usedTime[1] = ReadU32(bytes, 12);
  state.stepLeft = ReadU32(bytes, 16);
  ReadTimeLimits(bytes.subspan(28), state.limits);
  state.moves.resize(count);
  for (size_t i = 0; i < count; ++i) {
    ReadRemoteMove(bytes.subspan(kComebackMovesAt + 5 * i), state.moves[i]);
  }
  // With three moves the tail starts at 61, which puts paused at 65 and sides swap at 69.
  const size_t tail = kComebackMovesAt + 5 * count;
  state.scores[0] = ReadU16(bytes, tail);
  state.scores[1] = ReadU16(bytes, tail + 2);
  state.paused = ReadU32(bytes, tail + 4);
  state.sidesSwap = ReadU32(bytes, tail + 8);
  out = std::move(state);
  return true;
}

std::vector<uint8_t> WriteComebackState(const ComebackState& state) {
  // Capped to what the 16-bit count can hold; length, count and loop all use this number, so they
  // agree.
  const size_t count = std::min<size_t>(state.moves.size(), 0xFFFF);
  std::vector<uint8_t> out;
  AppendU32(out, static_cast<uint32_t>(kComebackFixedSize + 5 * count));
  AppendU16(out, state.redSeat);
  AppendU16(out, state.mode);
  AppendU32(out, state.usedTime[0]);
  AppendU32(out, state.usedTime[1]);
  AppendU32(out, state.stepLeft);
  // Fills bytes 20 to 27, so that the time limits start at 28.
  out.insert(out.end(), 8, 0);
  AppendTimeLimits(out, state.limits);
  AppendU16(out, static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) AppendRemoteMove(out, state.moves[i]);
  AppendU16(out, state.scores[0]);
  AppendU16(out, state.scores[1]);
  AppendU32(out, state.paused);
  AppendU32(out, state.sidesSwap);
  return out;
}

}  // namespace tolvic

/*
 * Packs the table's game records into byte vectors and unpacks them again, field by field. A
 * reader first compares the length with the record's pinned size, then fetches each field through
 * ReadU32 at a fixed offset; a writer appends the same fields in the same order through AppendU32.
 * The TimeLimits pair is shared: its 16 bytes open a rule proposal and follow the three tax fields
 * of the table settings. An offset in a reader and the append order in its writer must therefore
 * change together.
 */
#include "hosts/tolvic/seam/game_records.h"

namespace tolvic {

// Does no bounds check: at + 1 must lie inside the span. Bytes 34 12 (hex) give 0x1234.
uint16_t ReadU16(Bytes bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The high half is widened to uint32_t before the shift, since 0xFFFF shifted by 16 would not fit
// a signed int.
uint32_t ReadU32(Bytes bytes, size_t at) {
  return static_cast<uint32_t>(ReadU16(bytes, at)) |
         (static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

// Just the low 16 bits of the value are written; higher bits are dropped by the casts.
void AppendU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
  AppendU16(out, value & 0xFFFF);
  AppendU16(out, value >> 16);
}

bool ReadRemoteMove(Bytes bytes, RemoteMove& out) {
  // A longer buffer is accepted and its tail ignored, which lets event 1 carry its uint32 time
  // behind these five bytes.
  if (bytes.size() < sizeof(RemoteMove)) return false;
  out = RemoteMove{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
  return true;
}

bool ReadTimeLimits(Bytes bytes, TimeLimits& out) {
  if (bytes.size() < sizeof(TimeLimits)) return false;
  out = TimeLimits{ReadU32(bytes, 0), ReadU32(bytes, 4), ReadU32(bytes, 8), ReadU32(bytes, 12)};
  return true;
}

bool ReadRuleProposal(Bytes bytes, RuleProposal& out) {
  if (bytes.size() < sizeof(RuleProposal)) return false;
  RuleProposal proposal{};
  // The result can be ignored: 24 bytes are already assured and this needs 16.
  ReadTimeLimits(bytes, proposal.limits);
  proposal.proposerIsBlack = ReadU32(bytes, 16);
  proposal.keepSides = ReadU32(bytes, 20);
  out = proposal;
  return true;
}

bool ReadTableSettings(Bytes bytes, TableSettings& out) {
  if (bytes.size() < sizeof(TableSettings)) return false;
  TableSettings settings{};
  settings.taxBase = ReadU32(bytes, 0);
  settings.taxThreshold = ReadU32(bytes, 4);
  settings.taxDivisor = ReadU32(bytes, 8);
  // The size check leaves at least 16 bytes after the subspan, so this nested read cannot fail.
  ReadTimeLimits(bytes.subspan(12), settings.limits);
  out = settings;
  return true;
}

bool ReadGameResult(Bytes bytes, GameResult& out) {
  if (bytes.size() < sizeof(GameResult)) return false;
  GameResult result{};
  for (int seat = 0; seat < 2; ++seat) {
    // Seat 0 starts at 0 and seat 1 at 20, five 4-byte fields later.
    const size_t at = static_cast<size_t>(seat) * sizeof(SeatResult);
    SeatResult& s = result.seats[seat];
    // The cast restores the sign: FF FF FF FF reads as -1.
    s.score = static_cast<int32_t>(ReadU32(bytes, at));
    s.carried1 = static_cast<int32_t>(ReadU32(bytes, at + 4));
    s.carried2 = static_cast<int32_t>(ReadU32(bytes, at + 8));
    s.levelFlag = static_cast<int32_t>(ReadU32(bytes, at + 12));
    s.carried4 = static_cast<int32_t>(ReadU32(bytes, at + 16));
  }
  out = result;
  return true;
}

void AppendRemoteMove(std::vector<uint8_t>& out, const RemoteMove& move) {
  out.insert(out.end(), {move.seat, move.fromFile, move.fromRank, move.toFile, move.toRank});
}

void AppendTimeLimits(std::vector<uint8_t>& out, const TimeLimits& limits) {
  AppendU32(out, limits.size);
  AppendU32(out, limits.gameTime);
  AppendU32(out, limits.stepTime);
  AppendU32(out, limits.byoyomi);
}

std::vector<uint8_t> WriteRuleProposal(const RuleProposal& proposal) {
  std::vector<uint8_t> out;
  AppendTimeLimits(out, proposal.limits);
  AppendU32(out, proposal.proposerIsBlack);
  AppendU32(out, proposal.keepSides);
  return out;
}

std::vector<uint8_t> WriteTableSettings(const TableSettings& settings) {
  std::vector<uint8_t> out;
  AppendU32(out, settings.taxBase);
  AppendU32(out, settings.taxThreshold);
  AppendU32(out, settings.taxDivisor);
  AppendTimeLimits(out, settings.limits);
  return out;
}

std::vector<uint8_t> WriteGameResult(const GameResult& result) {
  std::vector<uint8_t> out;
  for (const SeatResult& s : result.seats) {
    // The order of this list is the wire order and must match the offsets in ReadGameResult.
    for (int32_t v : {s.score, s.carried1, s.carried2, s.levelFlag, s.carried4}) {
      AppendU32(out, static_cast<uint32_t>(v));
    }
  }
  return out;
}

}  // namespace tolvic

// The records carried in the table's game traffic, with their layouts pinned, and one reader
// and one writer each. All integers are little-endian on the wire; readers take outside bytes
// and never cast over a buffer: each field is read at its offset, and a record that is short
// is refused as a whole with the target left unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tolvic {

using Bytes = std::span<const uint8_t>;

// A move in its mover's orientation (event 1 and ComebackState).
struct RemoteMove {
  uint8_t seat;  // seat of the player who moved
  uint8_t fromFile;
  uint8_t fromRank;
  uint8_t toFile;
  uint8_t toRank;
};
static_assert(sizeof(RemoteMove) == 5);
static_assert(offsetof(RemoteMove, toRank) == 4);

struct TimeLimits {
  uint32_t size;      // always 16
  uint32_t gameTime;  // ms per side and game
  uint32_t stepTime;  // ms per move while game time remains
  uint32_t byoyomi;   // ms per move once the game time is used up
};
static_assert(sizeof(TimeLimits) == 16);
static_assert(offsetof(TimeLimits, byoyomi) == 12);
inline constexpr TimeLimits kDefaultTimeLimits = {16, 900000, 60000, 30000};

struct RuleProposal {
  TimeLimits limits;
  uint32_t proposerIsBlack;  // 1 when the proposer chose black
  uint32_t keepSides;        // 1 keep sides, 0 swap every game
};
static_assert(sizeof(RuleProposal) == 24);
static_assert(offsetof(RuleProposal, keepSides) == 20);

struct TableSettings {
  uint32_t taxBase;
  uint32_t taxThreshold;
  uint32_t taxDivisor;
  TimeLimits limits;
};
static_assert(sizeof(TableSettings) == 28);
static_assert(offsetof(TableSettings, limits) == 12);
inline constexpr TableSettings kDefaultTableSettings = {0, 0, 0xFFFFFFFFu, kDefaultTimeLimits};

struct SeatResult {
  int32_t score;      // shown, and tested for > 0
  int32_t carried1;   // not interpreted
  int32_t carried2;   // not interpreted
  int32_t levelFlag;  // 1 in both blocks: the level-difference note applies
  int32_t carried4;   // not interpreted
};
struct GameResult {
  SeatResult seats[2];
};
static_assert(sizeof(GameResult) == 40);
static_assert(offsetof(GameResult, seats[1].score) == 20);

bool ReadRemoteMove(Bytes bytes, RemoteMove& out);
bool ReadTimeLimits(Bytes bytes, TimeLimits& out);
bool ReadRuleProposal(Bytes bytes, RuleProposal& out);
bool ReadTableSettings(Bytes bytes, TableSettings& out);
bool ReadGameResult(Bytes bytes, GameResult& out);

void AppendRemoteMove(std::vector<uint8_t>& out, const RemoteMove& move);
void AppendTimeLimits(std::vector<uint8_t>& out, const TimeLimits& limits);
std::vector<uint8_t> WriteRuleProposal(const RuleProposal& proposal);
std::vector<uint8_t> WriteTableSettings(const TableSettings& settings);
std::vector<uint8_t> WriteGameResult(const GameResult& result);

// Little-endian fields at an offset of a buffer the caller has checked.
uint16_t ReadU16(Bytes bytes, size_t at);
uint32_t ReadU32(Bytes bytes, size_t at);
void AppendU16(std::vector<uint8_t>& out, uint32_t value);
void AppendU32(std::vector<uint8_t>& out, uint32_t value);

}  // namespace tolvic

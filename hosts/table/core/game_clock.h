// The server's clocks of one game. Each move is allowed the step time while the side's game
// time lasts, and never more than what is left of the game time plus the limit time; once the
// game time is used up, the limit time per move. A rule part of 0 is no limit of that kind.
#pragma once

#include <cstdint>

#include "hosts/table/core/vocabulary.h"

namespace table {

inline constexpr std::int64_t kNoDeadline = INT64_MAX;

class GameClock {
 public:
  void Start(const TimeRule& rule, std::int64_t nowMs);
  // Charges `costMs` to `side` for its move; false when that is more than the move's allowance.
  bool ChargeMove(Side side, std::int64_t costMs);
  // The next turn (of `side`) begins at `nowMs`.
  void BeginTurn(Side side, std::int64_t nowMs);
  // The allowance of `side`'s move now beginning, or kNoDeadline.
  std::int64_t Allowance(Side side) const;
  // When the turn of the side to move runs out, in clock-source time; kNoDeadline for none.
  std::int64_t Deadline() const;
  std::int64_t TurnStartMs() const { return m_TurnStartMs; }
  Side ToMove() const { return m_ToMove; }
  const TimeRule& Rule() const { return m_Rule; }
  void SetRule(const TimeRule& rule) { m_Rule = rule; }
  // The clocks at `nowMs`: the side to move's turn so far is shown as spent.
  ClockSnapshot Snapshot(std::int64_t nowMs) const;

 private:
  SideClock Shown(Side side, std::int64_t spentMs) const;

  TimeRule m_Rule;
  std::int64_t m_UsedMs[3] = {0, 0, 0};  // by side code
  Side m_ToMove = Side::None;
  std::int64_t m_TurnStartMs = 0;
};

}  // namespace table

/*
 * Adds up the time each side has used and derives allowances, deadlines and displayed clocks from
 * it. A finished move is charged with ChargeMove, then BeginTurn starts the other side. The turn
 * in progress is not in m_UsedMs until it is charged, so Snapshot adds it for display only.
 */
#include "hosts/table/core/game_clock.h"

#include <algorithm>

namespace table {

namespace {
int Index(Side side) { return static_cast<int>(side); }
}  // namespace

void GameClock::Start(const TimeRule& rule, std::int64_t nowMs) {
  m_Rule = rule;
  m_UsedMs[0] = m_UsedMs[1] = m_UsedMs[2] = 0;
  BeginTurn(Side::Red, nowMs);
}

void GameClock::BeginTurn(Side side, std::int64_t nowMs) {
  m_ToMove = side;
  m_TurnStartMs = nowMs;
}

std::int64_t GameClock::Allowance(Side side) const {
  const TimeRule& r = m_Rule;
  if (r.Unlimited() || side == Side::None) return kNoDeadline;
  // Without game time the step wins over the limit when both are set.
  if (r.gameMs == 0) return r.stepMs > 0 ? r.stepMs : (r.limitMs > 0 ? r.limitMs : kNoDeadline);
  const std::int64_t gameLeft = std::max<std::int64_t>(0, r.gameMs - m_UsedMs[Index(side)]);
  if (gameLeft == 0) return r.limitMs;
  const std::int64_t untilOut = gameLeft + r.limitMs;
  // With 595000 of 600000 used and a limit of 30000, untilOut is 35000 and cuts a step of 60000
  // short.
  return r.stepMs > 0 ? std::min(r.stepMs, untilOut) : untilOut;
}

bool GameClock::ChargeMove(Side side, std::int64_t costMs) {
  // Taken before the charge, or the move would shrink its own allowance.
  const std::int64_t allowance = Allowance(side);
  m_UsedMs[Index(side)] += std::max<std::int64_t>(0, costMs);
  return allowance == kNoDeadline || costMs <= allowance;
}

std::int64_t GameClock::Deadline() const {
  const std::int64_t allowance = Allowance(m_ToMove);
  // Adding a start time to kNoDeadline would overflow.
  return allowance == kNoDeadline ? kNoDeadline : m_TurnStartMs + allowance;
}

SideClock GameClock::Shown(Side side, std::int64_t spentMs) const {
  const TimeRule& r = m_Rule;
  const std::int64_t usedBefore = m_UsedMs[Index(side)];
  const std::int64_t used = usedBefore + spentMs;
  SideClock c;
  c.usedMs = used;
  c.gameLeftMs = std::max<std::int64_t>(0, r.gameMs - used);
  // Judged by the time used before this turn, so a turn that crosses the end of the game time
  // loses only its overrun from the limit.
  const bool inGame = r.gameMs == 0 || usedBefore < r.gameMs;  // phase of this turn
  if (inGame) {
    c.stepLeftMs = std::max<std::int64_t>(0, r.stepMs - spentMs);
    const std::int64_t overrun = r.gameMs > 0 ? std::max<std::int64_t>(0, used - r.gameMs) : 0;
    c.limitLeftMs = std::max<std::int64_t>(0, r.limitMs - overrun);
  } else {
    c.stepLeftMs = 0;
    c.limitLeftMs = std::max<std::int64_t>(0, r.limitMs - spentMs);
  }
  return c;
}

ClockSnapshot GameClock::Snapshot(std::int64_t nowMs) const {
  ClockSnapshot s;
  s.rule = m_Rule;
  s.toMove = m_ToMove;
  s.turnElapsedMs = m_ToMove == Side::None ? 0 : std::max<std::int64_t>(0, nowMs - m_TurnStartMs);
  s.red = Shown(Side::Red, m_ToMove == Side::Red ? s.turnElapsedMs : 0);
  s.black = Shown(Side::Black, m_ToMove == Side::Black ? s.turnElapsedMs : 0);
  return s;
}

}  // namespace table

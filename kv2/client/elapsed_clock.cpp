/*
 * Counts seconds as a base value plus the ticks since a base tick, moving both bases together
 * after a day or a wrap so the reading carries on.
 */
#include "kv2/client/elapsed_clock.h"

#include "platform/clock/clock.h"

namespace {
constexpr DWORD kRebaseAfterMs = 86400000;  // a day
}  // namespace

CElapsedClock::CElapsedClock() { Restart(); }

void CElapsedClock::Restart() {
  m_LastTick = m_BaseTick = GetTickCount();
  m_Value = m_BaseValue = 0;
}

double CElapsedClock::Now() {
  const DWORD now = GetTickCount();
  if (now == m_LastTick) return m_Value;
  if (now > m_BaseTick) {
    m_Value = m_BaseValue + (now - m_BaseTick) * 0.001;
    if (now - m_BaseTick > kRebaseAfterMs) {
      m_BaseValue = m_Value;
      m_BaseTick = now;
    }
  } else {
    // The tick wrapped: one millisecond of the wrap is not counted.
    m_Value = m_BaseValue + static_cast<DWORD>(now - m_BaseTick - 1) * 0.001;
    // With base 4294967286 and tick 0 the span is 9 ms; rebasing lets later ticks count up from 0.
    m_BaseValue = m_Value;
    m_BaseTick = now;
  }
  m_LastTick = now;
  return m_Value;
}

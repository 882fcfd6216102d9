// The clock tick of a game window: its timer fires often (every 20 or 100 ms) and the clock of
// the side to move must lose one second per whole second of time. The first fire while a game
// is played sets the window's reference time; each later fire gives one tick per 1000 ms
// passed since it, and the reference moves on by exactly 1000 per tick, so no part of a
// second is lost between fires. Stopping (no game) clears the reference.
#pragma once

#include <cstdint>

class ClockTicker {
 public:
  // The ticks due at `nowMs` (timeGetTime); 0 on the fire that sets the reference.
  int Fire(uint32_t nowMs) {
    if (!m_Set) {
      m_Set = true;
      m_Reference = nowMs;
      return 0;
    }
    int ticks = 0;
    // Unsigned difference: the millisecond counter may wrap between two fires.
    while (static_cast<uint32_t>(nowMs - m_Reference) >= 1000u && ticks < kMaxTicks) {
      m_Reference += 1000u;
      ++ticks;
    }
    // A window that was not served for long catches up at most kMaxTicks seconds at once.
    if (ticks == kMaxTicks) m_Reference = nowMs;
    return ticks;
  }
  void Stop() { m_Set = false; }
  bool Running() const { return m_Set; }

  static constexpr int kMaxTicks = 3600;

 private:
  bool m_Set = false;
  uint32_t m_Reference = 0;
};

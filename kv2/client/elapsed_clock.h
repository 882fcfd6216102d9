// Seconds from the millisecond tick (GetTickCount), rising across the tick's 32-bit wrap.
// The board scene hands the difference of two readings to the task scheduler, so task waits
// follow wall-clock time rather than frame time.
#pragma once

#include "platform/win/win_types.h"

class CElapsedClock {
 public:
  // Started at the current tick, at 0 seconds.
  CElapsedClock();
  // Starts again from the current tick at 0 seconds.
  void Restart();
  double Now();

 private:
  DWORD m_LastTick = 0;
  DWORD m_BaseTick = 0;
  double m_Value = 0;
  double m_BaseValue = 0;
};

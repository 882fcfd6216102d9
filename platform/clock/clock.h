// The one clock of the platform: GetTickCount, timeGetTime, GetLocalTime, Sleep, window
// timers and the engines' frame time all read it.
//
// Real mode (the default, the live program): milliseconds of the monotonic clock, offset so
// the first reading is the configured start (10 minutes of uptime). Virtual mode (tests): time
// stands still until a test moves it with Advance, which fires due timers of the calling
// thread in time order and dispatches what they post; Sleep advances virtual time without
// dispatching anything. Waits on kernel objects and completion ports always use real time:
// they synchronise real threads.
#pragma once

#include <cstdint>

// The clock sits below the window service, so it spells WORD and DWORD by their widths
// (platform/win/win_types.h gives the same types those names).
struct SYSTEMTIME {
  uint16_t wYear;
  uint16_t wMonth;
  uint16_t wDayOfWeek;
  uint16_t wDay;
  uint16_t wHour;
  uint16_t wMinute;
  uint16_t wSecond;
  uint16_t wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

uint32_t GetTickCount();  // DWORD
uint64_t GetTickCount64();
uint32_t timeGetTime();  // DWORD
void GetLocalTime(LPSYSTEMTIME time);
void Sleep(uint32_t milliseconds);  // DWORD

namespace platform::clock {

// A system uptime of ten minutes: the clients' code assumes several seconds have passed.
constexpr uint64_t kDefaultStartMs = 10 * 60 * 1000;

// Milliseconds since the (virtual) system start; never wraps. GetTickCount is its low 32 bits.
uint64_t NowMs();
// The same in seconds, for frame times.
double NowSeconds();

// Switch to virtual time standing at `startMs` (timers keep the time they still had to run) (a test
// can start just below 2^32 to see GetTickCount wrap). The local time shown by GetLocalTime becomes
// `localTime` at that moment.
void UseVirtualTime(uint64_t startMs = kDefaultStartMs);
void UseVirtualTime(uint64_t startMs, const SYSTEMTIME& localTime);
// Back to the real clock (which starts again at `startMs`).
void UseRealTime(uint64_t startMs = kDefaultStartMs);
bool IsVirtual();

// Virtual mode: move time forward by `ms`, stopping at each due timer of the calling thread
// (in due order) to dispatch the calling thread's messages. Real mode: pumps the calling
// thread's messages for `ms` of real time.
void Advance(uint64_t ms);
// Virtual mode: move time forward without dispatching anything (what Sleep does).
void AdvanceWithoutDispatch(uint64_t ms);

// Seams for the window service (it owns the timers and the message queues).
struct TimerHooks {
  // Earliest due time of a timer of the calling thread, or UINT64_MAX when it has none.
  uint64_t (*NextDueOnThisThread)() = nullptr;
  // Dispatch everything the calling thread's queue holds now (timers that are due included);
  // false when it stopped at WM_QUIT (which stays for the thread's own loop).
  bool (*PumpThisThread)() = nullptr;
  // Time moved: wake every thread that waits for a timer.
  void (*TimeMoved)() = nullptr;
  // The clock was switched or restarted and now reads `delta` ms more (or less) than it did:
  // timers keep the time they still had to run.
  void (*TimeRebased)(int64_t delta) = nullptr;
};
void SetTimerHooks(const TimerHooks& hooks);

}  // namespace platform::clock

#include "platform/clock/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/diag/diag.h"

namespace platform::clock {
namespace {

using Steady = std::chrono::steady_clock;

struct State {
  std::mutex m;
  bool isVirtual = false;
  uint64_t virtualNow = kDefaultStartMs;
  // Real mode: NowMs = realStart + elapsed since realOrigin.
  Steady::time_point realOrigin = Steady::now();
  uint64_t realStart = kDefaultStartMs;
  // Virtual local time: the calendar second and ms shown at virtualLocalAt.
  int64_t virtualLocalEpochMs = 0;
  uint64_t virtualLocalAt = kDefaultStartMs;
  TimerHooks hooks;
};

State& S() {
  static State s;
  return s;
}

// Days from 1970-01-01 for a proleptic Gregorian date (no time zone involved).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

int64_t ToEpochMs(const SYSTEMTIME& t) {
  const int64_t days = DaysFromCivil(t.wYear, t.wMonth, t.wDay);
  return ((days * 24 + t.wHour) * 60 + t.wMinute) * 60000 + t.wSecond * 1000 + t.wMilliseconds;
}

SYSTEMTIME FromEpochMs(int64_t ms) {
  const time_t secs = static_cast<time_t>(ms / 1000);
  tm parts{};
  gmtime_r(&secs, &parts);  // the value already is local calendar time
  SYSTEMTIME t{};
  t.wYear = static_cast<uint16_t>(parts.tm_year + 1900);
  t.wMonth = static_cast<uint16_t>(parts.tm_mon + 1);
  t.wDayOfWeek = static_cast<uint16_t>(parts.tm_wday);
  t.wDay = static_cast<uint16_t>(parts.tm_mday);
  t.wHour = static_cast<uint16_t>(parts.tm_hour);
  t.wMinute = static_cast<uint16_t>(parts.tm_min);
  t.wSecond = static_cast<uint16_t>(parts.tm_sec);
  t.wMilliseconds = static_cast<uint16_t>(ms % 1000);
  return t;
}

// 2011-09-01 09:00:00, a fixed day for tests.
constexpr SYSTEMTIME kDefaultLocalTime = {2011, 9, 4, 1, 9, 0, 0, 0};

void MoveVirtualTo(uint64_t target) {
  TimerHooks hooks;
  {
    std::lock_guard lock(S().m);
    if (target > S().virtualNow) S().virtualNow = target;
    hooks = S().hooks;
  }
  if (hooks.TimeMoved) hooks.TimeMoved();
}

}  // namespace

uint64_t NowMs() {
  State& s = S();
  std::lock_guard lock(s.m);
  if (s.isVirtual) return s.virtualNow;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - s.realOrigin);
  return s.realStart + static_cast<uint64_t>(elapsed.count());
}

double NowSeconds() { return static_cast<double>(NowMs()) / 1000.0; }

void UseVirtualTime(uint64_t startMs) { UseVirtualTime(startMs, kDefaultLocalTime); }

void UseVirtualTime(uint64_t startMs, const SYSTEMTIME& localTime) {
  TimerHooks hooks;
  const uint64_t before = NowMs();
  {
    std::lock_guard lock(S().m);
    S().isVirtual = true;
    S().virtualNow = startMs;
    S().virtualLocalAt = startMs;
    S().virtualLocalEpochMs = ToEpochMs(localTime);
    hooks = S().hooks;
  }
  if (hooks.TimeRebased) hooks.TimeRebased(static_cast<int64_t>(startMs - before));
  if (hooks.TimeMoved) hooks.TimeMoved();
}

void UseRealTime(uint64_t startMs) {
  TimerHooks hooks;
  const uint64_t before = NowMs();
  {
    std::lock_guard lock(S().m);
    S().isVirtual = false;
    S().realOrigin = Steady::now();
    S().realStart = startMs;
    hooks = S().hooks;
  }
  if (hooks.TimeRebased) hooks.TimeRebased(static_cast<int64_t>(startMs - before));
  if (hooks.TimeMoved) hooks.TimeMoved();
}

bool IsVirtual() {
  std::lock_guard lock(S().m);
  return S().isVirtual;
}

void SetTimerHooks(const TimerHooks& hooks) {
  std::lock_guard lock(S().m);
  S().hooks = hooks;
}

void AdvanceWithoutDispatch(uint64_t ms) {
  if (!IsVirtual()) return;
  MoveVirtualTo(NowMs() + ms);
}

void Advance(uint64_t ms) {
  TimerHooks hooks;
  {
    std::lock_guard lock(S().m);
    hooks = S().hooks;
  }
  if (!IsVirtual()) {
    const uint64_t end = NowMs() + ms;
    do {
      if (hooks.PumpThisThread && !hooks.PumpThisThread()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (NowMs() < end);
    return;
  }
  const uint64_t target = NowMs() + ms;
  uint64_t lastDue = UINT64_MAX;
  for (;;) {
    const uint64_t due = hooks.NextDueOnThisThread ? hooks.NextDueOnThisThread() : UINT64_MAX;
    const uint64_t now = NowMs();
    if (due <= now && due == lastDue) {
      // The pump took nothing (a window that never validates its WM_PAINT starves timers):
      // do not spin, move on to the end.
      DRAVO_ERROR("clock", "Advance: due timers are not being taken");
      MoveVirtualTo(target);
      return;
    }
    lastDue = due;
    if (due > target) {
      MoveVirtualTo(target);
      if (hooks.PumpThisThread) hooks.PumpThisThread();
      return;
    }
    MoveVirtualTo(due > now ? due : now);
    // A pending WM_QUIT comes before timers: nothing more can be dispatched until the
    // thread's own loop has taken it, so time just moves on to the end.
    if (hooks.PumpThisThread && !hooks.PumpThisThread()) {
      MoveVirtualTo(target);
      return;
    }
  }
}

}  // namespace platform::clock

uint32_t GetTickCount() { return static_cast<uint32_t>(platform::clock::NowMs()); }
uint64_t GetTickCount64() { return platform::clock::NowMs(); }
uint32_t timeGetTime() { return static_cast<uint32_t>(platform::clock::NowMs()); }

void GetLocalTime(LPSYSTEMTIME time) {
  if (time == nullptr) return;
  using namespace platform::clock;
  int64_t epochMs = 0;
  bool isVirtual = false;
  {
    std::lock_guard lock(S().m);
    isVirtual = S().isVirtual;
    if (isVirtual) {
      epochMs = S().virtualLocalEpochMs + static_cast<int64_t>(S().virtualNow - S().virtualLocalAt);
    }
  }
  if (isVirtual) {
    *time = FromEpochMs(epochMs);
    return;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  localtime_r(&now.tv_sec, &parts);
  const int64_t localMs =
      (DaysFromCivil(parts.tm_year + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                     static_cast<unsigned>(parts.tm_mday)) *
           86400 +
       parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec) *
          1000 +
      now.tv_nsec / 1000000;
  *time = FromEpochMs(localMs);
}

void Sleep(uint32_t milliseconds) {
  if (platform::clock::IsVirtual()) {
    platform::clock::AdvanceWithoutDispatch(milliseconds);
    std::this_thread::yield();
    return;
  }
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

/*
 * Keeps timers as records in the message queue of the thread that owns the window, or of the
 * calling thread when there is no window. SetTimer and KillTimer both find that queue first and
 * then change its list under the queue's lock, matching on window and id together.
 */
#include "platform/win/timer.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/win/last_error.h"
#include "platform/win/queue_internal.h"
#include "platform/win/window_internal.h"

using namespace platform::win;

namespace {

// The queue that holds a timer of `hwnd` (the window's thread), or the caller's for none.
std::shared_ptr<ThreadQueue> TimerQueue(HWND hwnd) {
  if (hwnd == nullptr) return CurrentQueue();
  WindowInfo info;
  if (!GetWindowInfo(hwnd, info)) return nullptr;
  return QueueOf(info.threadId);
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc) {
  auto q = TimerQueue(hwnd);
  if (!q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A period of 0 becomes 10, and one above 0x7FFFFFFF is cut to that value.
  const UINT period = std::clamp(milliseconds, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  const uint64_t due = platform::clock::NowMs() + period;
  std::lock_guard lock(q->m);
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // A thread timer asked for with id 0 is a request for a new one, so it skips this restart path.
  if (it != q->timers.end() && (hwnd != nullptr || id != 0)) {
    it->period = period;
    it->due = due;
    it->proc = proc;
    q->NotifyLocked();
    return hwnd != nullptr ? 1 : id;
  }
  UINT_PTR newId = id;
  if (hwnd == nullptr) {
    // Thread timers get an id of their own.
    do {
      // The counter may reach an id still in use, so it advances until one is free. An unknown
      // nonzero id passed without a window is replaced as well, so callers must keep the returned
      // id.
      newId = q->nextTimerId++;
    } while (std::any_of(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == nullptr && t.id == newId; }));
  }
  q->timers.push_back(Timer{hwnd, newId, period, due, proc});
  q->NotifyLocked();
  // A window timer may have id 0, but 0 means failure, so 1 is returned for it.
  return hwnd != nullptr ? (id != 0 ? id : 1) : newId;
}

// With a null window only the calling thread's queue is searched, so a thread timer has to be
// killed by the thread that set it.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto q = TimerQueue(hwnd);
  if (!q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(q->m);
  const auto before = q->timers.size();
  std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return q->timers.size() != before ? TRUE : FALSE;
}

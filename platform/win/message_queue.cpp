/*
 * Gives each thread a message queue and builds sending, posting, retrieval and modal pumping on
 * it. Retrieval goes through PeekCore, which serves waiting sends first and then looks for posted
 * messages, quit, paint and timers, in that order. Callers that block read the queue's change
 * count before looking and sleep only if it has not moved since. A send to another thread is put
 * in the target's queue, and its result comes back under the sender's lock. Queue locks are
 * released before window procedures and timer callbacks run, so handlers may send and post freely.
 */
#include "platform/win/message_queue.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/win/kernel_object.h"
#include "platform/win/last_error.h"
#include "platform/win/queue_internal.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

namespace platform::win {
namespace {

// The mutex covers only the map. Code here copies the shared pointers out and releases it before
// locking a queue, so the two kinds of lock are not nested.
struct QueueRegistry {
  std::mutex m;
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
};

QueueRegistry& Registry() {
  static QueueRegistry* registry = new QueueRegistry;  // outlives detached threads at exit
  return *registry;
}

// Ends the thread's queue when the thread ends: sends still waiting for it return 0.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    {
      // Leaving the registry first means new lookups no longer find the queue. Threads that
      // already hold a pointer to it are turned away by `alive`.
      std::lock_guard lock(Registry().m);
      Registry().queues.erase(queue->threadId);
    }
    std::deque<std::shared_ptr<SentMessage>> waiting;
    {
      std::lock_guard lock(queue->m);
      queue->alive = false;
      // The waiting sends are moved out so that each sender's lock can be taken without holding
      // this queue's lock.
      waiting.swap(queue->sent);
      queue->timers.clear();
    }
    for (auto& sent : waiting) {
      std::lock_guard lock(sent->sender->m);
      sent->done = true;
      sent->sender->NotifyLocked();
    }
    ForgetThreadWindows(queue->threadId);
  }
};

// Being thread-local, the holder's destructor runs on the owning thread as it ends.
thread_local QueueHolder t_queue;
thread_local int t_inSend = 0;

// A range of 0 to 0 means no filter, as in the Win32 calls.
bool InRange(UINT message, UINT lo, UINT hi) {
  if (lo == 0 && hi == 0) return true;
  return message >= lo && message <= hi;
}

// A filter of -1 accepts only messages without a window; a real window also accepts messages for
// its children.
bool MatchesWindow(HWND msgHwnd, HWND filter) {
  if (filter == nullptr) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return msgHwnd == nullptr;
  return msgHwnd == filter || IsChild(filter, msgHwnd);
}

POINT CursorNow() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

// Handles one waiting send; false when none waits.
bool ServeOneSent(ThreadQueue& q) {
  std::shared_ptr<SentMessage> sent;
  {
    std::lock_guard lock(q.m);
    if (q.sent.empty()) return false;
    sent = q.sent.front();
    q.sent.pop_front();
    // Set under the target queue's lock. From here on a sender that times out can no longer
    // withdraw the message.
    sent->taken = true;
  }
  // A counter rather than a flag, because a handler may pump messages and so serve another send
  // before it returns.
  ++t_inSend;
  const LRESULT result = CallWindowNow(sent->hwnd, sent->message, sent->wParam, sent->lParam);
  --t_inSend;
  // The sender waits on its own queue, so the result and `done` are written under that queue's
  // lock and not this one's.
  std::lock_guard lock(sent->sender->m);
  sent->result = result;
  sent->done = true;
  sent->sender->NotifyLocked();
  return true;
}

void ServeAllSent(ThreadQueue& q) {
  while (ServeOneSent(q)) {
  }
}

// Gives UINT64_MAX when the thread has no timers. The caller must hold the queue's lock.
uint64_t EarliestDueLocked(const ThreadQueue& q) {
  uint64_t due = UINT64_MAX;
  for (const Timer& t : q.timers) due = std::min(due, t.due);
  return due;
}

bool PeekCore(ThreadQueue& q, MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
  ServeAllSent(q);
  {
    std::lock_guard lock(q.m);
    // Takes the oldest posted message that passes both filters; those skipped keep their place.
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!MatchesWindow(it->hwnd, filter) || !InRange(it->message, lo, hi)) continue;
      *out = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
    // Quit is a flag looked at after the posted messages, so messages already posted that pass the
    // filter are delivered before it.
    if (q.quitPosted && InRange(WM_QUIT, lo, hi)) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), {}};
      if (remove) q.quitPosted = false;
      return true;
    }
  }
  if (InRange(WM_PAINT, lo, hi)) {
    // `remove` plays no part here: a paint message is made up afresh at each look for as long as
    // FindWindowToPaint names a window.
    if (HWND paint = FindWindowToPaint(q.threadId, filter)) {
      *out = MSG{paint, WM_PAINT, 0, 0, GetTickCount(), CursorNow()};
      return true;
    }
  }
  if (InRange(WM_TIMER, lo, hi)) {
    const uint64_t now = platform::clock::NowMs();
    std::lock_guard lock(q.m);
    Timer* best = nullptr;
    for (Timer& t : q.timers) {
      if (t.due > now || !MatchesWindow(t.hwnd, filter)) continue;
      // The timer longest overdue wins; on a tie, the one earlier in the list.
      if (best == nullptr || t.due < best->due) best = &t;
    }
    if (best != nullptr) {
      *out = MSG{best->hwnd,
                 WM_TIMER,
                 best->id,
                 reinterpret_cast<LPARAM>(best->proc),
                 static_cast<DWORD>(now),
                 {}};
      // Counting from now and not from the old due time merges missed ticks: a 1000 ms timer due
      // at 1000 but taken at 3500 fires once and is next due at 4500. A peek that does not remove
      // leaves the timer due.
      if (remove) best->due = now + best->period;
      return true;
    }
  }
  return false;
}

uint64_t ChangesNow(ThreadQueue& q) {
  std::lock_guard lock(q.m);
  return q.changes;
}

// Waits until something changed for `q` since the count `seen` was read (read it before
// looking at the queue, so nothing that happens in between is missed) or `ms` real
// milliseconds pass; wakes early when a timer of this thread falls due under the real clock.
void WaitForChange(ThreadQueue& q, DWORD ms, uint64_t seen) {
  std::unique_lock lock(q.m);
  // Anything that arrived between the caller's look and this lock has changed the count, so the
  // wait is skipped and no wake-up is lost.
  if (!q.sent.empty() || q.changes != seen) return;
  DWORD limit = ms;
  if (!platform::clock::IsVirtual()) {
    // A timer that is already due but was not taken is filtered out by the caller: only
    // timers still to come shorten the wait.
    const uint64_t now = platform::clock::NowMs();
    uint64_t due = UINT64_MAX;
    for (const Timer& t : q.timers) {
      if (t.due > now) due = std::min(due, t.due);
    }
    // With a limit of 100 ms and a timer due in 40 ms, the wait is cut to 40. Under virtual time
    // real waiting brings no timer closer; WakeAllQueues, installed as the TimeMoved hook, wakes
    // sleepers when the clock moves.
    if (due != UINT64_MAX && due - now < limit) limit = static_cast<DWORD>(due - now);
  }
  if (limit == 0) return;
  WaitUntil(lock, q.cv, limit, [&] { return q.changes != seen || !q.sent.empty(); });
}

// Returns -1 for a null `msg`, FALSE for WM_QUIT and TRUE otherwise, so a caller that tests only
// for nonzero takes -1 for a message.
BOOL GetMessageCore(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  if (msg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  auto q = CurrentQueue();
  for (;;) {
    const uint64_t seen = ChangesNow(*q);
    if (PeekCore(*q, msg, hwnd, lo, hi, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    // Checked only after the queue had nothing to give, so messages that pass the filter are still
    // handed out. The WM_QUIT made here has exit code 0 and leaves the quit flag alone.
    if (StopRequestedForThisThread()) {
      *msg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), {}};
      return FALSE;
    }
    WaitForChange(*q, INFINITE, seen);
  }
}

BOOL PostCore(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == nullptr) return PostThreadMessageA(GetCurrentThreadId(), message, wParam, lParam);
  if (hwnd == HWND_BROADCAST) {
    MSG broadcast{nullptr, message, wParam, lParam, 0, {}};
    // The callback posts a separate message to each top-level window, with its own time stamp.
    // Passing the address of a local works because EnumWindows finishes before it returns.
    // Failures of single posts are not reported.
    EnumWindows(
        [](HWND top, LPARAM p) -> BOOL {
          const MSG* m = reinterpret_cast<const MSG*>(p);
          PostCore(top, m->message, m->wParam, m->lParam);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&broadcast));
    return TRUE;
  }
  WindowInfo info;
  if (!GetWindowInfo(hwnd, info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto q = QueueOf(info.threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Built before the lock is taken, so the cursor and tick calls run outside it.
  const MSG m{hwnd, message, wParam, lParam, GetTickCount(), CursorNow()};
  std::lock_guard lock(q->m);
  q->posted.push_back(m);
  q->NotifyLocked();
  return TRUE;
}

// `timeoutMs` INFINITE for a plain send. `ok` tells whether the message was handled.
LRESULT SendCore(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs = INFINITE,
                 bool* ok = nullptr) {
  if (ok != nullptr) *ok = false;
  WindowInfo info;
  if (!GetWindowInfo(hwnd, info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A send within the thread is a direct call: it overtakes posted messages, and the timeout does
  // not apply.
  if (info.threadId == GetCurrentThreadId()) {
    if (ok != nullptr) *ok = true;
    return CallWindowNow(hwnd, message, wParam, lParam);
  }
  auto target = QueueOf(info.threadId);
  if (!target) return 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto self = CurrentQueue();
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = hwnd;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = self;
  {
    std::lock_guard lock(target->m);
    // Checked under the same lock the ending thread uses to clear `alive` and drain its sends, so
    // a message is either refused here or finished by that drain.
    if (!target->alive) return 0;
    target->sent.push_back(sent);
    target->NotifyLocked();
  }
  // While waiting, serve sends made to this thread, so two threads sending to each other
  // do not lock up. A timeout or a stop request to this thread withdraws the message if its
  // owner has not taken it yet; once taken it is waited for to the end.
  bool mustFinish = false;
  for (;;) {
    bool giveUp = false;
    {
      std::unique_lock lock(self->m);
      auto ready = [&] { return sent->done || !self->sent.empty(); };
      const bool stop = StopRequestedForThisThread();
      // An unlimited wait sleeps in slices of 50 ms so that a stop request is noticed even when
      // nothing wakes the queue.
      if (mustFinish || (timeoutMs == INFINITE && !stop)) {
        self->cv.wait_for(lock, std::chrono::milliseconds(50), ready);
      } else {
        // A stop request skips the wait altogether and gives up at once unless a reply or an
        // incoming send is ready.
        if (!stop) self->cv.wait_until(lock, deadline, ready);
        giveUp = !ready();
      }
      // Tested before giving up, so a reply that arrives right at the deadline still counts.
      if (sent->done) {
        if (ok != nullptr) *ok = true;
        return sent->result;
      }
    }
    if (giveUp) {
      // `taken` belongs to the target's lock. The sender's own lock has been released by now, so
      // the two are not held together while the other thread tries to deliver its result.
      std::lock_guard targetLock(target->m);
      if (!sent->taken) {
        std::erase(target->sent, sent);
        SetLastError(ERROR_TIMEOUT);
        return 0;
      }
      // The handler is already running and may be using memory that lParam points to, which the
      // caller could free once this returns.
      mustFinish = true;
      continue;
    }
    ServeAllSent(*self);
  }
}

// Clock seams.
uint64_t NextDueOnThisThread() {
  auto q = CurrentQueue();
  std::lock_guard lock(q->m);
  return EarliestDueLocked(*q);
}

bool PumpThisThread() { return PumpPending(); }

// Shifts the due times of all registered queues by `delta` when the clock is rebased. A timer due
// at 500 with a delta of -800 is set to 0; without the clamp, -300 would turn into a huge unsigned
// value and the timer would not fire.
void RebaseTimers(int64_t delta) {
  std::vector<std::shared_ptr<ThreadQueue>> all;
  {
    std::lock_guard lock(Registry().m);
    for (auto& [id, q] : Registry().queues) all.push_back(q);
  }
  for (auto& q : all) {
    std::lock_guard lock(q->m);
    for (Timer& t : q->timers) {
      const int64_t due = static_cast<int64_t>(t.due) + delta;
      t.due = due < 0 ? 0 : static_cast<uint64_t>(due);
    }
  }
}

// The constructor of the global instance hands the hooks to the clock during static
// initialisation, so no explicit setup call is needed.
struct ClockHookInstaller {
  ClockHookInstaller() {
    platform::clock::TimerHooks hooks;
    hooks.NextDueOnThisThread = &NextDueOnThisThread;
    hooks.PumpThisThread = &PumpThisThread;
    hooks.TimeMoved = &WakeAllQueues;
    hooks.TimeRebased = &RebaseTimers;
    platform::clock::SetTimerHooks(hooks);
  }
} g_clockHookInstaller;

}  // namespace

// A thread gets its queue on first use. The registry and the thread's holder share ownership, and
// a sender holding a pointer can keep the queue alive after the thread has ended.
std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!t_queue.queue) {
    auto q = std::make_shared<ThreadQueue>(GetCurrentThreadId());
    std::lock_guard lock(Registry().m);
    Registry().queues[q->threadId] = q;
    t_queue.queue = q;
  }
  return t_queue.queue;
}

std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId) {
  // Only the calling thread may create its queue here. Another thread that has not used its own
  // yet gives null, and posting to it fails.
  if (threadId == GetCurrentThreadId()) return CurrentQueue();
  std::lock_guard lock(Registry().m);
  auto it = Registry().queues.find(threadId);
  return it == Registry().queues.end() ? nullptr : it->second;
}

void WakeAllQueues() {
  std::vector<std::shared_ptr<ThreadQueue>> all;
  {
    std::lock_guard lock(Registry().m);
    for (auto& [id, q] : Registry().queues) all.push_back(q);
  }
  for (auto& q : all) {
    std::lock_guard lock(q->m);
    q->NotifyLocked();
  }
}

// Drops posted messages and timers only; sends waiting for the window stay queued.
void PurgeWindowFromQueue(DWORD threadId, HWND hwnd) {
  auto q = QueueOf(threadId);
  if (!q) return;
  std::lock_guard lock(q->m);
  std::erase_if(q->posted, [&](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void WaitForThreadWork(DWORD ms) {
  auto q = CurrentQueue();
  const uint64_t seen = ChangesNow(*q);
  ServeAllSent(*q);
  MSG m;
  // Peeks without removing, so the message, due timer or pending paint is left for the caller's
  // own pump.
  if (PeekCore(*q, &m, nullptr, 0, 0, false)) return;  // something is there already
  WaitForChange(*q, ms, seen);
  ServeAllSent(*q);
}

// Returns true once the queue is empty or the bound is reached, and false when it met WM_QUIT.
bool PumpPending() {
  auto q = CurrentQueue();
  MSG m;
  // A bound, so a window that never validates its WM_PAINT cannot hold a test forever.
  for (int i = 0; i < 100000; ++i) {
    if (!PeekCore(*q, &m, nullptr, 0, 0, true)) return true;
    if (m.message == WM_QUIT) {
      // Taking WM_QUIT cleared the flag, so it is posted again with the same code for the outer
      // loop to end on.
      PostQuitMessage(static_cast<int>(m.wParam));
      return false;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  DRAVO_ERROR("win", "message pump stopped after 100000 messages in one go");
  return true;
}

// Waiting sends are left in place, since their senders are still blocked on a reply.
void ClearThisThreadQueue() {
  auto q = CurrentQueue();
  std::lock_guard lock(q->m);
  q->posted.clear();
  q->timers.clear();
  q->quitPosted = false;
  q->focus = nullptr;
  q->active = nullptr;
}

// `finished` is asked before any pumping, so a ready answer closes the loop at once. It may depend
// on things that do not wake the queue, hence the repeated look at least about every `pollMs`.
// False means that a quit or a stop request ended the loop.
bool RunModalLoop(const std::function<bool()>& finished, DWORD pollMs) {
  for (;;) {
    if (finished()) return true;
    if (!PumpPending()) return false;
    WaitForThreadWork(pollMs);
    if (StopRequestedForThisThread()) return false;
  }
}

}  // namespace platform::win

using namespace platform::win;

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendCore(hwnd, message, wParam, lParam);
}
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendCore(hwnd, message, wParam, lParam);
}
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostCore(hwnd, message, wParam, lParam);
}

LRESULT SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT,
                            UINT timeout, DWORD_PTR* result) {
  bool ok = false;
  // INFINITE is SendCore's mark for a plain send, so a timed send that passes it gets the longest
  // finite timeout instead.
  const LRESULT r =
      SendCore(hwnd, message, wParam, lParam, timeout == INFINITE ? INFINITE - 1 : timeout, &ok);
  if (result != nullptr) *result = ok ? static_cast<DWORD_PTR>(r) : 0;
  return ok ? TRUE : FALSE;
}
LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, DWORD_PTR* result) {
  return SendMessageTimeoutA(hwnd, message, wParam, lParam, flags, timeout, result);
}
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostCore(hwnd, message, wParam, lParam);
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto q = QueueOf(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  const MSG m{nullptr, message, wParam, lParam, GetTickCount(), CursorNow()};
  std::lock_guard lock(q->m);
  if (!q->alive) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  q->posted.push_back(m);
  q->NotifyLocked();
  return TRUE;
}
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostThreadMessageA(threadId, message, wParam, lParam);
}

// A second call before delivery only replaces the exit code; one WM_QUIT is still delivered.
void PostQuitMessage(int exitCode) {
  auto q = CurrentQueue();
  std::lock_guard lock(q->m);
  q->quitPosted = true;
  q->quitCode = exitCode;
  q->NotifyLocked();
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  return GetMessageCore(msg, hwnd, lo, hi);
}
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  return GetMessageCore(msg, hwnd, lo, hi);
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  return PeekCore(*CurrentQueue(), msg, hwnd, lo, hi, (removeFlags & PM_REMOVE) != 0) ? TRUE
                                                                                      : FALSE;
}
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT removeFlags) {
  return PeekMessageA(msg, hwnd, lo, hi, removeFlags);
}

BOOL WaitMessage() {
  auto q = CurrentQueue();
  const uint64_t seen = ChangesNow(*q);
  MSG m;
  if (PeekCore(*q, &m, nullptr, 0, 0, false)) return TRUE;
  // Can also return for a send, which is not served here but by the caller's next peek or get.
  WaitForChange(*q, INFINITE, seen);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // Only a callback of a timer that still exists is called.
    auto q = CurrentQueue();
    bool known = false;
    {
      std::lock_guard lock(q->m);
      for (const Timer& t : q->timers) {
        known = known || (t.hwnd == msg->hwnd && t.id == msg->wParam &&
                          reinterpret_cast<LPARAM>(t.proc) == msg->lParam);
      }
    }
    // The lParam is about to be called as a function, so window, id and callback must all match a
    // current timer. If the timer was killed after its message was retrieved, the message is
    // dropped.
    if (!known) return 0;
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  if (msg->hwnd == nullptr) return 0;
  WindowInfo info;
  // A window procedure runs only on the thread that owns the window, so a message for another
  // thread's window is refused.
  if (!GetWindowInfo(msg->hwnd, info) || info.threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return CallWindowNow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
LRESULT DispatchMessageW(const MSG* msg) { return DispatchMessageA(msg); }

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  const int vk = static_cast<int>(msg->wParam);
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
  int ch = 0;
  // Shift and Caps Lock cancel each other: with both on, 'A' (65) becomes 65 - 65 + 97, which is
  // 'a'.
  if (vk >= 'A' && vk <= 'Z')
    ch = shift != capsLock ? vk : vk - 'A' + 'a';  // Caps Lock turns letters only
  else if (vk >= '0' && vk <= '9' && !shift)  // a shifted digit is a symbol of the layout
    ch = vk;
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE)
    ch = vk;
  if (ch == 0) return FALSE;
  // The character goes to the back of the posted messages, behind whatever is already waiting
  // there.
  PostMessageA(msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam);
  return TRUE;
}

// Counts sends served for the queue, so a direct send within one thread does not by itself make
// this TRUE.
BOOL InSendMessage() { return t_inSend > 0 ? TRUE : FALSE; }

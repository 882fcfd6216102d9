/*
 * Keeps per-thread stacks of idle hooks, observers and open modal loops, and decides what an idle
 * loop does next. A loop reports its start, calls ModalIdle when it has nothing to dispatch, and
 * reports its end. Scoped objects push in the constructor and pop the last entry in the
 * destructor, so they must end in reverse order of creation, on the thread that made them.
 */
#include "platform/ui/modal_hooks.h"

#include <vector>

#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/win/message_queue.h"

namespace platform::ui {
namespace {

struct OpenLoop {
  HWND window;
  uint64_t idleMs;
};

thread_local std::vector<ModalIdleHook> t_Hooks;
thread_local std::vector<ModalLoopObserver> t_Observers;
thread_local std::vector<OpenLoop> t_Loops;

}  // namespace

ScopedModalIdleHook::ScopedModalIdleHook(ModalIdleHook hook) { t_Hooks.push_back(std::move(hook)); }
ScopedModalIdleHook::~ScopedModalIdleHook() { t_Hooks.pop_back(); }

ScopedModalLoopObserver::ScopedModalLoopObserver(ModalLoopObserver observer) {
  t_Observers.push_back(std::move(observer));
}
ScopedModalLoopObserver::~ScopedModalLoopObserver() { t_Observers.pop_back(); }

void ModalLoopStarted(HWND modal) {
  t_Loops.push_back({modal, 0});
  // Observers run from a copy because one may add or remove observers while it is called.
  auto observers = t_Observers;
  for (auto& o : observers) o(modal, true);
}

void ModalLoopEnded(HWND modal) {
  for (auto it = t_Loops.rbegin(); it != t_Loops.rend(); ++it) {
    if (it->window == modal) {
      // base() of a reverse iterator lies one past its element, so the next one's base is the
      // match itself.
      t_Loops.erase(std::next(it).base());
      break;
    }
  }
  auto observers = t_Observers;
  for (auto& o : observers) o(modal, false);
}

bool ModalIdle(HWND modal) {
  // Innermost hook first; copies, since a hook may push or pop hooks.
  std::vector<ModalIdleHook> hooks = t_Hooks;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    if ((*it)(modal)) {
      if (!t_Loops.empty()) t_Loops.back().idleMs = 0;
      return true;
    }
  }
  if (!clock::IsVirtual()) {
    win::WaitForThreadWork(kModalIdleStepMs);
    return true;
  }
  if (!t_Loops.empty()) {
    OpenLoop& loop = t_Loops.back();
    loop.idleMs += kModalIdleStepMs;
    // At 100 ms a step, 36,000 idle steps in a row pass and the 36,001st gives up; a hook that
    // acts restarts the count.
    if (loop.idleMs > kModalIdleLimitMs) {
      DRAVO_ERROR("ui",
                  "modal loop of window %p: an hour of virtual time passed with nothing to do; "
                  "ending it with -1",
                  static_cast<void*>(modal));
      return false;
    }
  }
  clock::Advance(kModalIdleStepMs);
  return true;
}

int ModalDepth() { return static_cast<int>(t_Loops.size()); }
HWND InnermostModal() { return t_Loops.empty() ? nullptr : t_Loops.back().window; }

}  // namespace platform::ui

// What a modal loop does when it has nothing to dispatch, and the seam tests use to act
// inside it. With virtual time and nothing scripted, the loop lets time run (as a player who
// waits), in steps of kModalIdleStepMs, and gives up after kModalIdleLimitMs of idle virtual
// time (the loop then ends with -1 and says so on the diagnostics channel). With real time it
// waits for work.
#pragma once

#include <functional>

#include "platform/win/user_types.h"

namespace platform::ui {

constexpr DWORD kModalIdleStepMs = 100;
constexpr DWORD kModalIdleLimitMs = 60 * 60 * 1000;

// Answers true when it did something (the loop then looks for messages again).
using ModalIdleHook = std::function<bool(HWND modal)>;
// Told when a modal loop starts (the window is shown and initialised) and ends.
using ModalLoopObserver = std::function<void(HWND modal, bool started)>;

class ScopedModalIdleHook {
 public:
  explicit ScopedModalIdleHook(ModalIdleHook hook);
  ~ScopedModalIdleHook();
  ScopedModalIdleHook(const ScopedModalIdleHook&) = delete;
  ScopedModalIdleHook& operator=(const ScopedModalIdleHook&) = delete;
};

class ScopedModalLoopObserver {
 public:
  explicit ScopedModalLoopObserver(ModalLoopObserver observer);
  ~ScopedModalLoopObserver();
  ScopedModalLoopObserver(const ScopedModalLoopObserver&) = delete;
  ScopedModalLoopObserver& operator=(const ScopedModalLoopObserver&) = delete;
};

// Used by the loops.
void ModalLoopStarted(HWND modal);
void ModalLoopEnded(HWND modal);
// False: give up the loop.
bool ModalIdle(HWND modal);
// Modal loops open on this thread, innermost last.
int ModalDepth();
HWND InnermostModal();

}  // namespace platform::ui

// Kernel objects behind HANDLE values: a process-wide table from handle value to object, so
// a stale or made-up handle is refused (ERROR_INVALID_HANDLE) instead of being followed.
// Objects are shared: a wait in progress keeps its object alive past CloseHandle.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/win/user_types.h"

namespace platform::win {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Called once when the last handle to it is closed.
  virtual void OnClose() {}
};

// An object a thread can wait for. SignalledLocked and ConsumeLocked run under m.
class Waitable : public KernelObject {
 public:
  std::mutex m;
  std::condition_variable cv;
  virtual bool SignalledLocked() const = 0;
  virtual void ConsumeLocked() {}
};

HANDLE AddHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

template <typename T>
std::shared_ptr<T> LookupAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

// Waits under `lock` (on obj.cv) until `ready()` or the timeout in real milliseconds
// (INFINITE for none) or a stop request to the calling thread. True when ready() held.
template <typename Ready>
bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, DWORD ms,
               Ready ready);

bool StopRequestedForThisThread();

template <typename Ready>
bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, DWORD ms,
               Ready ready) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  // Waits are cut into slices so a cooperative stop request is seen.
  constexpr auto kSlice = std::chrono::milliseconds(50);
  while (!ready()) {
    if (StopRequestedForThisThread()) return false;
    if (ms == INFINITE) {
      cv.wait_for(lock, kSlice);
      continue;
    }
    const auto now = Clock::now();
    if (now >= deadline) return ready();
    cv.wait_until(lock, std::min(deadline, now + kSlice));
  }
  return true;
}

}  // namespace platform::win

/*
 * Emulates Win32 thread calls with detached std::threads, each sharing a ThreadObject with the
 * handle that CreateThread returns. The new thread waits while suspended, runs the routine, then
 * publishes the exit code and wakes waiters. The object's mutex guards suspended, finished and
 * exitCode once the thread exists, while a stop request travels in atomics that the routine can
 * poll without the lock.
 */
#include "platform/win/thread.h"

#include <atomic>
#include <thread>

#include "platform/win/kernel_object.h"
#include "platform/win/last_error.h"

namespace platform::win {
namespace {

std::atomic<DWORD> g_nextThreadId{0x104};

DWORD NewThreadId() { return g_nextThreadId.fetch_add(4); }

class ThreadObject : public Waitable {
 public:
  explicit ThreadObject(DWORD threadId) : id(threadId) {}
  bool SignalledLocked() const override { return finished; }

  const DWORD id;
  bool finished = false;
  bool suspended = false;
  DWORD exitCode = STILL_ACTIVE;
  std::atomic<bool> stopRequested{false};
  std::atomic<DWORD> stopExitCode{0};
};

thread_local DWORD t_threadId = 0;
thread_local ThreadObject* t_self = nullptr;

}  // namespace

bool StopRequestedForThisThread() {
  return t_self != nullptr && t_self->stopRequested.load(std::memory_order_acquire);
}

}  // namespace platform::win

using namespace platform::win;

// A thread not made by CreateThread gets its id on its first call here; 0 means none assigned yet.
DWORD GetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = NewThreadId();
  return t_threadId;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_shared<ThreadObject>(NewThreadId());
  object->suspended = (flags & CREATE_SUSPENDED) != 0;
  HANDLE handle = AddHandle(object);
  if (threadId != nullptr) *threadId = object->id;
  std::thread([object, start, parameter] {
    // Adopts the id CreateThread chose, so the routine sees the same id as GetThreadId on the
    // handle.
    t_threadId = object->id;
    t_self = object.get();
    {
      std::unique_lock lock(object->m);
      // The predicate also covers a resume that comes before this wait begins, which would
      // otherwise be a lost wakeup.
      object->cv.wait(lock, [&] { return !object->suspended; });
    }
    DWORD code = start(parameter);
    if (object->stopRequested.load()) code = object->stopExitCode.load();
    t_self = nullptr;
    std::lock_guard lock(object->m);
    object->exitCode = code;
    object->finished = true;
    object->cv.notify_all();
  }).detach();
  return handle;
}

DWORD ResumeThread(HANDLE thread) {
  auto object = LookupAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(-1);
  }
  std::lock_guard lock(object->m);
  // Suspension is a flag, not a count: one resume releases the thread, and a second returns 0.
  const DWORD previous = object->suspended ? 1 : 0;
  object->suspended = false;
  object->cv.notify_all();
  return previous;
}

BOOL TerminateThread(HANDLE thread, DWORD exitCode) {
  auto object = LookupAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The code is stored before the flag, so a thread that sees the flag also sees the code that
  // goes with it.
  object->stopExitCode.store(exitCode);
  object->stopRequested.store(true, std::memory_order_release);
  std::lock_guard lock(object->m);
  // Opens the start gate too; a thread still suspended would otherwise never finish and signal its
  // handle.
  object->suspended = false;
  object->cv.notify_all();
  return TRUE;
}

// Gives STILL_ACTIVE until the thread has stored its final code.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  auto object = LookupAs<ThreadObject>(thread);
  if (!object || exitCode == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(object->m);
  *exitCode = object->exitCode;
  return TRUE;
}

DWORD GetThreadId(HANDLE thread) {
  auto object = LookupAs<ThreadObject>(thread);
  return object ? object->id : 0;
}

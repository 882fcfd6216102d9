// Per-thread message queues (internal to the window service).
//
// Each thread that uses a message call gets a queue. Locks: a queue's mutex is never held
// while the window table's mutex is taken, nor while a window procedure runs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/user_types.h"

namespace platform::win {

struct ThreadQueue;

// A SendMessage from another thread, waiting for its owner to handle it.
struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::shared_ptr<ThreadQueue> sender;
  LRESULT result = 0;
  bool done = false;   // guarded by sender->m
  bool taken = false;  // the owner started on it; guarded by the owner queue's m
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  uint64_t due;
  TIMERPROC proc;
};

struct ThreadQueue {
  explicit ThreadQueue(DWORD id) : threadId(id) {}
  const DWORD threadId;
  std::mutex m;
  std::condition_variable cv;
  uint64_t changes = 0;  // bumped on every event a waiting GetMessage must look at
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::vector<Timer> timers;
  UINT_PTR nextTimerId = 1;
  bool quitPosted = false;
  int quitCode = 0;
  bool alive = true;
  // Input state of the thread.
  HWND focus = nullptr;
  HWND active = nullptr;

  void NotifyLocked() {
    ++changes;
    cv.notify_all();
  }
};

// The calling thread's queue (made on first use).
std::shared_ptr<ThreadQueue> CurrentQueue();
// Another thread's queue, or null when that thread has none (or has ended).
std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId);
void WakeAllQueues();

// Drop posted messages and timers of a window being destroyed.
void PurgeWindowFromQueue(DWORD threadId, HWND hwnd);

// Calls the window's current procedure on this thread (0 for a window that is gone).
LRESULT CallWindowNow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::win

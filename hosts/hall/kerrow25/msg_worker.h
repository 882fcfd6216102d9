// VNet2::MsgWorker: the host's network thread of one table. Whole messages are queued and
// handed to the handler one at a time, in the order they came, on that one thread; the
// begin and end callbacks run on it first and last.
//
// Waiting for the worker (Stop, WaitIdle) from a window's thread keeps serving the sends that
// the worker makes to that thread's windows, so a handler that sends to the GUI and waits
// never locks the two up.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace VNet2 {

class MsgWorker {
 public:
  using Handler = std::function<void(const std::vector<uint8_t>& message)>;
  using Hook = std::function<void()>;

  MsgWorker() = default;
  ~MsgWorker() { Stop(); }
  MsgWorker(const MsgWorker&) = delete;
  MsgWorker& operator=(const MsgWorker&) = delete;

  // False when it runs already.
  bool Start(Handler handler, Hook onBegin = {}, Hook onEnd = {});
  // Queues one whole message (dropped when the worker does not run).
  bool Post(std::vector<uint8_t> message);
  // Handles what is queued, then ends the thread and waits for it (from the worker itself it
  // only asks the thread to end).
  void Stop();
  // Until the queue is empty and no message is being handled.
  void WaitIdle();

  bool IsRunning() const;
  bool OnWorkerThread() const { return std::this_thread::get_id() == m_ThreadId.load(); }
  // True while the handler runs (tests: the network thread is waiting on the GUI).
  bool Busy() const;

 private:
  void Run(Handler handler, Hook onBegin, Hook onEnd);
  // Serves this thread's waiting sends until `done` holds.
  void WaitServing(const std::function<bool()>& done);

  mutable std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::deque<std::vector<uint8_t>> m_Queue;
  bool m_Running = false;
  bool m_Stopping = false;
  bool m_Busy = false;
  bool m_Ended = false;
  std::thread m_Thread;
  std::atomic<std::thread::id> m_ThreadId{};
};

}  // namespace VNet2

// leaf::CThread: the host library's thread base. CPlayer runs its network thread on it.
// Stop asks the body to end (OnStopRequested wakes it) and waits for it; while waiting it
// keeps serving messages sent to the calling thread, so a GUI thread that stops a body
// blocked in SendMessage to one of its windows does not lock up.
#pragma once

#include <atomic>
#include <thread>

namespace leaf {

class CThread {
 public:
  CThread() = default;
  virtual ~CThread();
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // False when it is already running.
  bool Start();
  void Stop();
  bool IsRunning() const { return m_Thread.joinable(); }

 protected:
  virtual void Run() = 0;
  // Called by Stop on the stopping thread before it waits.
  virtual void OnStopRequested() {}
  bool StopRequested() const { return m_StopRequested.load(); }

 private:
  std::thread m_Thread;
  std::atomic<bool> m_StopRequested{false};
  std::atomic<bool> m_Finished{false};
};

}  // namespace leaf

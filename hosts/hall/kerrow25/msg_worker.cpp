/*
 * Runs queued messages on one thread, in order, until Stop lets the queue run dry. One mutex
 * guards the state flags and the queue, and it is released while the handler and hooks run, so
 * they may call back into the worker. Threads waiting for the worker poll through WaitServing
 * instead of blocking on m_Wake.
 */
#include "hosts/hall/kerrow25/msg_worker.h"

#include "platform/win/message_queue.h"

namespace VNet2 {

bool MsgWorker::Start(Handler handler, Hook onBegin, Hook onEnd) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (m_Running) return false;
  m_Running = true;
  m_Stopping = false;
  m_Ended = false;
  m_Thread = std::thread(&MsgWorker::Run, this, std::move(handler), std::move(onBegin),
                         std::move(onEnd));
  return true;
}

bool MsgWorker::Post(std::vector<uint8_t> message) {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Running || m_Stopping) return false;
    m_Queue.push_back(std::move(message));
  }
  m_Wake.notify_all();
  return true;
}

void MsgWorker::Run(Handler handler, Hook onBegin, Hook onEnd) {
  // Set before the first hook, so OnWorkerThread already answers correctly inside it.
  m_ThreadId.store(std::this_thread::get_id());
  if (onBegin) onBegin();
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
    if (m_Queue.empty()) break;  // stopping, and everything queued is done
    std::vector<uint8_t> message = std::move(m_Queue.front());
    m_Queue.pop_front();
    // The queue may be empty while the handler still works on the last message, so WaitIdle needs
    // this flag as well.
    m_Busy = true;
    lock.unlock();
    handler(message);
    lock.lock();
    m_Busy = false;
    m_Wake.notify_all();
  }
  lock.unlock();
  if (onEnd) onEnd();
  lock.lock();
  m_Ended = true;
  m_Wake.notify_all();
}

void MsgWorker::WaitServing(const std::function<bool()>& done) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_Mutex);
      if (done()) return;
    }
    platform::win::WaitForThreadWork(2);
  }
}

void MsgWorker::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Running) return;
    m_Stopping = true;
  }
  m_Wake.notify_all();
  // A thread cannot join itself. m_Running stays true until another thread calls Stop, and Start
  // refuses until then.
  if (OnWorkerThread()) return;
  WaitServing([this] { return m_Ended; });
  if (m_Thread.joinable()) m_Thread.join();
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Running = false;
  m_ThreadId.store({});
}

void MsgWorker::WaitIdle() {
  if (OnWorkerThread()) return;
  WaitServing([this] { return !m_Running || m_Ended || (m_Queue.empty() && !m_Busy); });
}

bool MsgWorker::IsRunning() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Running && !m_Ended;
}

bool MsgWorker::Busy() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Busy;
}

}  // namespace VNet2

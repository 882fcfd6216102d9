/*
 * Runs a subclass's Run on its own thread and ends it with a flag, a wake-up call and a join.
 */
#include "hosts/kerrowv2/host_thread.h"

#include <chrono>

#include "platform/win/message_queue.h"

namespace leaf {

// The subclass part is already destroyed here, so a subclass must call Stop in its own destructor.
CThread::~CThread() { Stop(); }

bool CThread::Start() {
  // Still joinable after Run has returned, so a restart needs Stop first.
  if (m_Thread.joinable()) return false;
  m_StopRequested = false;
  m_Finished = false;
  m_Thread = std::thread([this] {
    Run();
    m_Finished = true;
  });
  return true;
}

void CThread::Stop() {
  if (!m_Thread.joinable()) return;
  m_StopRequested = true;
  OnStopRequested();
  if (m_Thread.get_id() == std::this_thread::get_id()) {
    m_Thread.detach();
    return;
  }
  while (!m_Finished.load()) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // serves sends waiting for this thread
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m_Thread.join();
}

}  // namespace leaf

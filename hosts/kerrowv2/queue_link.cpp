/*
 * Carries packets both ways within one process, with one mutex over the queues, the counters and
 * the callbacks. Push wakes the thread waiting in Receive, while Send keeps a copy and passes it
 * to the responder. Callbacks are copied under the lock and called after its release, so they may
 * call back into the link without deadlock.
 */
#include "hosts/kerrowv2/queue_link.h"

namespace kerrowv2 {

bool PacketQueueLink::Send(const uint8_t* data, size_t size) {
  std::vector<uint8_t> packet(data, data + size);
  Responder responder;
  {
    std::lock_guard lock(m_Lock);
    // A refused send is neither kept nor shown to the responder.
    if (m_Closed || m_FailSends) return false;
    m_Sent.push_back(packet);
    responder = m_Responder;
  }
  if (responder) responder(packet);
  return true;
}

bool PacketQueueLink::Receive(std::vector<uint8_t>& packet) {
  std::function<void()> hook;
  {
    std::lock_guard lock(m_Lock);
    // Coming back proves the previous packet is done: with 1 taken and 0 handled, handled becomes
    // 1 and the hook fires. The first call finds 0 and 0 and fires nothing.
    if (m_Handled != m_Taken) {
      m_Handled = m_Taken;
      hook = m_HandledHook;
    }
    m_Changed.notify_all();
  }
  if (hook) hook();
  std::unique_lock lock(m_Lock);
  m_Changed.wait(lock, [this] { return m_Closed || !m_Incoming.empty(); });
  // Closing wins over packets still queued; they are never delivered.
  if (m_Closed) return false;
  packet = std::move(m_Incoming.front());
  m_Incoming.pop_front();
  ++m_Taken;
  return true;
}

void PacketQueueLink::Close() {
  std::lock_guard lock(m_Lock);
  m_Closed = true;
  // Counts a packet still being processed as handled, without calling the hook.
  m_Handled = m_Taken;
  m_Changed.notify_all();
}

uint64_t PacketQueueLink::Push(std::vector<uint8_t> packet) {
  std::lock_guard lock(m_Lock);
  m_Incoming.push_back(std::move(packet));
  m_Changed.notify_all();
  return ++m_Pushed;
}

void PacketQueueLink::SetResponder(Responder responder) {
  std::lock_guard lock(m_Lock);
  m_Responder = std::move(responder);
}

void PacketQueueLink::SetHandledHook(std::function<void()> hook) {
  std::lock_guard lock(m_Lock);
  m_HandledHook = std::move(hook);
}

void PacketQueueLink::SetSendFailure(bool fail) {
  std::lock_guard lock(m_Lock);
  m_FailSends = fail;
}

std::vector<std::vector<uint8_t>> PacketQueueLink::Sent() const {
  std::lock_guard lock(m_Lock);
  return m_Sent;
}

void PacketQueueLink::ClearSent() {
  std::lock_guard lock(m_Lock);
  m_Sent.clear();
}

uint64_t PacketQueueLink::Handled() const {
  std::lock_guard lock(m_Lock);
  return m_Handled;
}

bool PacketQueueLink::IsClosed() const {
  std::lock_guard lock(m_Lock);
  return m_Closed;
}

}  // namespace kerrowv2

/*
 * Sent and received packets are recorded under one mutex that is released before the inner link or
 * the hook runs, so a waiting Receive doesn't block the getters. Each Receive first settles the
 * packet returned by the previous call, then fetches and appends the next. The getters return
 * copies.
 */
#include "hosts/kerrowv2/sim/link_tap.h"

namespace kerrowv2::sim {

bool LinkTap::Send(const uint8_t* data, size_t size) {
  if (!m_Inner.Send(data, size)) return false;
  std::lock_guard lock(m_Lock);
  m_Sent.emplace_back(data, data + size);
  return true;
}

bool LinkTap::Receive(std::vector<uint8_t>& packet) {
  std::function<void(const std::vector<uint8_t>&)> hook;
  std::vector<uint8_t> handled;
  bool any = false;
  {
    std::lock_guard lock(m_Lock);
    // False on the first call (0 < 0); on the second, 0 < 1 settles packet 0. After a failed inner
    // receive nothing is pending, so a retry counts nothing twice.
    if (m_Handled < m_Received.size()) {
      handled = m_Received[m_Handled];
      hook = m_HandledHook;
      any = true;
    }
  }
  // The hook first, then the count: whoever sees the packet handled sees what the hook did.
  if (any) {
    if (hook) hook(handled);
    std::lock_guard lock(m_Lock);
    ++m_Handled;
  }
  if (!m_Inner.Receive(packet)) return false;
  std::lock_guard lock(m_Lock);
  m_Received.push_back(packet);
  return true;
}

void LinkTap::SetHandledHook(std::function<void(const std::vector<uint8_t>&)> hook) {
  std::lock_guard lock(m_Lock);
  m_HandledHook = std::move(hook);
}

std::vector<std::vector<uint8_t>> LinkTap::Sent() const {
  std::lock_guard lock(m_Lock);
  return m_Sent;
}

void LinkTap::ClearSent() {
  std::lock_guard lock(m_Lock);
  m_Sent.clear();
}

uint64_t LinkTap::ReceivedCount() const {
  std::lock_guard lock(m_Lock);
  return m_Received.size();
}

uint64_t LinkTap::HandledCount() const {
  std::lock_guard lock(m_Lock);
  return m_Handled;
}

std::vector<std::vector<uint8_t>> LinkTap::Received(size_t first) const {
  std::lock_guard lock(m_Lock);
  // With three packets, Received(1) gives the last two and Received(3) none.
  if (first >= m_Received.size()) return {};
  return {m_Received.begin() + static_cast<std::ptrdiff_t>(first), m_Received.end()};
}

}  // namespace kerrowv2::sim

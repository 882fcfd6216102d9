#include "tools/dravo-table/kv2_held_link.h"

#include <algorithm>

namespace dravo_table {

void Kv2HeldLink::Looked(std::size_t ply) {
  {
    std::lock_guard lock(m_Mutex);
    m_LookedUpTo = std::max(m_LookedUpTo, ply);
  }
  m_Changed.notify_all();
}

// A pictured ply passed on (a late joiner's moves may pass several) that the seat has not
// looked at yet. Plies taken back, or of a new game, are not held again.
bool Kv2HeldLink::Held() const {
  for (std::size_t p = std::min(m_CheckedUpTo, m_Plies) + 1; p <= m_Plies; ++p)
    if (p > m_LookedUpTo && m_Shots.WantsPly(static_cast<int>(p))) return true;
  return false;
}

table::ClientLink::Status Kv2HeldLink::Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) {
  if (m_Shots.Enabled()) {
    std::unique_lock lock(m_Mutex);
    if (!m_Changed.wait_for(lock, timeout, [this] { return !Held(); })) return Status::Timeout;
    m_CheckedUpTo = m_Plies;
  }
  const Status status = m_Link.Receive(frame, timeout);
  if (status == Status::Frame && m_Shots.Enabled()) {
    m_Counter.Take(frame);  // a packet it cannot follow counts no ply; the seat's reader reports it
    std::lock_guard lock(m_Mutex);
    m_Plies = m_Counter.Plies();
  }
  return status;
}

}  // namespace dravo_table

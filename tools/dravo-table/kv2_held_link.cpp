#include "tools/dravo-table/kv2_held_link.h"

namespace dravo_table {

table::ClientLink::Status Kv2HeldLink::Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) {
  if (!m_Shots.Enabled()) return m_Link.Receive(frame, timeout);
  if (!m_Hold.WaitFor(m_Plies, timeout)) return Status::Timeout;
  const Status status = m_Link.Receive(frame, timeout);
  if (status == Status::Frame) {
    m_Counter.Take(frame);  // a packet it cannot follow counts no ply; the seat's reader reports it
    m_Plies = m_Counter.Plies();
  }
  return status;
}

}  // namespace dravo_table

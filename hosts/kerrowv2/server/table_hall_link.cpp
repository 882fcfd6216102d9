#include "hosts/kerrowv2/server/table_hall_link.h"

#include <chrono>

namespace kerrowv2::server {

TableHallLink::~TableHallLink() { Close(); }

bool TableHallLink::Send(const uint8_t* data, size_t size) {
  if (m_Closed || (data == nullptr && size > 0)) return false;
  std::lock_guard lock(m_SendLock);
  return m_Link->Send({data, size});
}

bool TableHallLink::Receive(std::vector<uint8_t>& packet) {
  // Short waits, so that a Close that comes between two of them is seen soon as well.
  while (!m_Closed) {
    switch (m_Link->Receive(packet, std::chrono::milliseconds(200))) {
      case table::ClientLink::Status::Frame: return true;
      case table::ClientLink::Status::Timeout: break;
      case table::ClientLink::Status::Closed: m_Closed = true; return false;
    }
  }
  return false;
}

void TableHallLink::Close() {
  if (!m_Closed.exchange(true)) m_Link->Close();
}

}  // namespace kerrowv2::server

// The host's hall link over one of the table server's client links: the in-process queue's
// ClientLink or a TcpClientLink. Each hall packet is one frame. Send may come from any thread
// (one at a time on the wire); Receive blocks on the host's network thread until a packet
// comes or the link is closed; Close from any thread ends a waiting Receive.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "hosts/kerrowv2/hall_link.h"
#include "hosts/table/transport/connection.h"

namespace kerrowv2::server {

class TableHallLink final : public kerrowv2::IHallLink {
 public:
  explicit TableHallLink(std::unique_ptr<table::ClientLink> link) : m_Link(std::move(link)) {}
  ~TableHallLink() override;

  bool Send(const uint8_t* data, size_t size) override;
  bool Receive(std::vector<uint8_t>& packet) override;
  void Close() override;

  bool Closed() const { return m_Closed; }

 private:
  std::unique_ptr<table::ClientLink> m_Link;
  std::mutex m_SendLock;
  std::atomic<bool> m_Closed{false};
};

}  // namespace kerrowv2::server

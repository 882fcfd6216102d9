// LinkTap: the simulator's view of the host's hall link. It stands between the network player
// and the real link (the simulator's own queue or a table server's connection), passes every
// packet on, and keeps what it saw: every packet the host sent, every packet the server sent
// with the virtual time it was handled at, and how many of them the network thread has
// handled (a packet counts as handled once the thread comes back for the next one, which it
// does only after ProcessPacket returned).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "hosts/kerrowv2/hall_link.h"

namespace kerrowv2::sim {

class LinkTap final : public IHallLink {
 public:
  explicit LinkTap(IHallLink& inner) : m_Inner(inner) {}

  bool Send(const uint8_t* data, size_t size) override;
  bool Receive(std::vector<uint8_t>& packet) override;
  void Close() override { m_Inner.Close(); }

  // Called on the network thread with each packet once it has been handled (before the
  // thread waits for the next one).
  void SetHandledHook(std::function<void(const std::vector<uint8_t>& packet)> hook);

  std::vector<std::vector<uint8_t>> Sent() const;
  void ClearSent();
  uint64_t ReceivedCount() const;
  uint64_t HandledCount() const;
  // The packets the server sent so far, in order, from the `first` (0: all).
  std::vector<std::vector<uint8_t>> Received(size_t first = 0) const;

 private:
  IHallLink& m_Inner;
  mutable std::mutex m_Lock;
  std::vector<std::vector<uint8_t>> m_Sent;
  std::vector<std::vector<uint8_t>> m_Received;
  uint64_t m_Handled = 0;
  std::function<void(const std::vector<uint8_t>&)> m_HandledHook;
};

}  // namespace kerrowv2::sim

// CPeer: the host's end of the connection to the hall server. SendPacket hands the whole
// content of a buffer (from its first byte to its size) to the link as one packet. It takes
// no lock of the player's, so it may be called while the network thread is handing a packet
// to the GUI thread.
#pragma once

#include <atomic>

#include "hosts/kerrowv2/hall_link.h"
#include "hosts/kerrowv2/ser_buffer.h"

class CPeer {
 public:
  CPeer() = default;
  virtual ~CPeer() = default;
  CPeer(const CPeer&) = delete;
  CPeer& operator=(const CPeer&) = delete;

  // False without a link, for an empty buffer, or when the link refuses the packet.
  bool SendPacket(CSerBuffer& buffer);

  void SetLink(kerrowv2::IHallLink* link) { m_Link.store(link); }
  kerrowv2::IHallLink* GetLink() const { return m_Link.load(); }

 private:
  std::atomic<kerrowv2::IHallLink*> m_Link{nullptr};
};

// PacketQueueLink: a link whose server is in the same process. The server side pushes packets
// (Push) that the host's network thread receives in order; what the host sends is kept
// (Sent) and, when a responder is set, handed to it at once on the sending thread, so a
// scripted server can answer (a login, for instance) by pushing from inside it.
//
// A pushed packet counts as handled once the receiver has come back for the next one, which
// the network thread does only after ProcessPacket returned; WaitHandled waits for that.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "hosts/kerrowv2/hall_link.h"

namespace kerrowv2 {

class PacketQueueLink : public IHallLink {
 public:
  using Responder = std::function<void(const std::vector<uint8_t>& packet)>;

  bool Send(const uint8_t* data, size_t size) override;
  bool Receive(std::vector<uint8_t>& packet) override;
  void Close() override;

  // Server side. Answers the packet's number (1 for the first pushed).
  uint64_t Push(std::vector<uint8_t> packet);
  void SetResponder(Responder responder);
  // Called on the receiving thread each time more pushed packets count as handled.
  void SetHandledHook(std::function<void()> hook);
  // Sends fail from now on (answering false) while set.
  void SetSendFailure(bool fail);
  std::vector<std::vector<uint8_t>> Sent() const;
  void ClearSent();
  // The number of pushed packets handled so far.
  uint64_t Handled() const;
  bool IsClosed() const;

 private:
  mutable std::mutex m_Lock;
  std::condition_variable m_Changed;
  std::deque<std::vector<uint8_t>> m_Incoming;
  std::vector<std::vector<uint8_t>> m_Sent;
  Responder m_Responder;
  std::function<void()> m_HandledHook;
  uint64_t m_Pushed = 0;
  uint64_t m_Taken = 0;
  uint64_t m_Handled = 0;
  bool m_Closed = false;
  bool m_FailSends = false;
};

}  // namespace kerrowv2

// A client's TCP connection to a table server on 127.0.0.1: blocking sends, receives with a
// time-out, the same framing and maximum as the server. Seats, tests and the bench use it.
// One thread may send while another receives (a host's GUI and network threads do); Close
// may come from any thread and wakes a receive that waits.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "hosts/table/transport/connection.h"
#include "hosts/table/transport/frame_reader.h"

namespace table {

class TcpClientLink final : public ClientLink {
 public:
  static std::unique_ptr<TcpClientLink> Connect(std::uint16_t port, std::uint32_t maxFrame = kKerrowV2MaxFrame,
                                                std::string* error = nullptr);
  ~TcpClientLink() override;

  bool Send(std::span<const std::uint8_t> frame) override;
  Status Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) override;
  void Close() override;

  // Any bytes as they are, for tests of bad frames and cut streams.
  bool SendRaw(std::span<const std::uint8_t> bytes);
  // A small receive buffer, so that a client that does not read fills the server's queue soon.
  void SetReceiveBuffer(int bytes);

  struct Impl;

 private:
  explicit TcpClientLink(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace table

// The table server's TCP transport: listens on 127.0.0.1 only, runs one thread of its own
// (standalone asio), and calls its ConnectionSink on that thread. Each connection's frames
// are read through a FrameReader (the length is checked before the body is kept); frames
// toward a peer wait in a bounded queue. A bad frame, a cut inside a frame or a full queue
// drops that one connection with one log line; the others go on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "hosts/table/core/log.h"
#include "hosts/table/transport/connection.h"
#include "hosts/table/transport/frame_reader.h"

namespace table {

struct TcpOptions {
  std::uint16_t port = 0;  // 0: a free port (see Port())
  std::uint32_t maxFrame = kKerrowV2MaxFrame;
  std::size_t maxQueuedFrames = 256;  // per connection, toward the peer
  int sendBufferBytes = 0;            // the sockets' send buffer; 0 keeps the system's
  std::chrono::milliseconds tick{50};
};

class TcpServer final : public FrameSender {
 public:
  TcpServer(ConnectionSink& sink, TcpOptions options = {}, LogSink log = StderrLogSink());
  ~TcpServer() override;

  bool Start(std::string* error = nullptr);
  // Ends every connection (without OnClose) and joins the thread.
  void Stop();
  std::uint16_t Port() const { return m_Port; }

  // Both may be called from any thread; off the server's thread they are posted to it.
  bool Send(ConnectionId id, std::span<const std::uint8_t> frame) override;
  void Close(ConnectionId id) override;
  void Post(std::function<void()> work);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
  std::uint16_t m_Port = 0;
};

}  // namespace table

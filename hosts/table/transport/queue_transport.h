// The in-process transport for tests: every client's frames wait in one bounded queue per
// direction. Frames toward the server reach its sink only when the owner calls Pump (on its
// own thread), so a test decides when the server runs; clients may live on other threads.
// The same limits as on TCP apply: a frame over the maximum or a full queue drops that one
// connection with a log line.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "hosts/table/core/log.h"
#include "hosts/table/transport/connection.h"
#include "hosts/table/transport/frame_reader.h"

namespace table {

struct QueueLimits {
  std::size_t maxQueuedFrames = 256;  // per connection and direction
  std::uint32_t maxFrame = kKerrowV2MaxFrame;
};

class QueueTransport final : public FrameSender {
 public:
  QueueTransport(ConnectionSink& sink, QueueLimits limits = {}, LogSink log = StderrLogSink());
  ~QueueTransport() override;

  // A new connection; the sink hears of it at the next Pump.
  std::unique_ptr<ClientLink> Connect();
  // Delivers everything that waits toward the server, in order; answers how many events.
  std::size_t Pump();
  void Tick() { m_Sink.OnTick(); }

  bool Send(ConnectionId id, std::span<const std::uint8_t> frame) override;
  void Close(ConnectionId id) override;

  struct Conn;

 private:
  friend class QueueClientLink;
  struct Event {
    ConnectionId id;
    enum class Kind { Open, Frame, Close } kind;
    std::vector<std::uint8_t> bytes;
    CloseReason reason = CloseReason::Closed;
  };
  void DropLocked(Conn& conn, CloseReason reason, const std::string& why);
  bool ClientSend(Conn& conn, std::span<const std::uint8_t> frame);
  void ClientClose(Conn& conn);
  ClientLink::Status ClientReceive(Conn& conn, std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout);

  ConnectionSink& m_Sink;
  QueueLimits m_Limits;
  LogSink m_Log;
  std::mutex m_Mutex;
  std::deque<Event> m_Up;
  std::map<ConnectionId, std::shared_ptr<Conn>> m_Conns;
  ConnectionId m_NextId = 1;
};

}  // namespace table

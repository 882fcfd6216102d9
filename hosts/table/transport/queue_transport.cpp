/*
 * Carries frames between clients and a ConnectionSink in memory, with no sockets. Client actions,
 * and closes from either side, become events in the shared queue m_Up, which reach the sink only
 * when Pump runs. Frames toward a client go straight into that connection's own queue, where
 * ClientReceive waits for them. One mutex guards the connections and both directions, and it is
 * not held while the sink is called.
 */
#include "hosts/table/transport/queue_transport.h"

namespace table {

// Shared between the transport's map and the client link, so a client can still read leftover
// frames after Pump has erased the map entry.
struct QueueTransport::Conn {
  ConnectionId id = 0;
  // Frames of this connection waiting in m_Up, which all connections share; counting them here
  // gives each connection its own limit.
  std::size_t upQueued = 0;
  std::deque<std::vector<std::uint8_t>> down;
  bool closeQueued = false;  // the sink will hear (or heard) of the close
  bool dropped = false;      // nothing more in either direction
  bool serverClosed = false; // the client reads what is left, then Closed
  bool clientClosed = false;
  std::condition_variable downReady;
};

class QueueClientLink final : public ClientLink {
 public:
  QueueClientLink(QueueTransport& transport, std::shared_ptr<QueueTransport::Conn> conn)
      : m_Transport(transport), m_Conn(std::move(conn)) {}
  // Calls into the transport, so links must be destroyed before it.
  ~QueueClientLink() override { Close(); }
  bool Send(std::span<const std::uint8_t> frame) override { return m_Transport.ClientSend(*m_Conn, frame); }
  Status Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) override {
    return m_Transport.ClientReceive(*m_Conn, frame, timeout);
  }
  void Close() override { m_Transport.ClientClose(*m_Conn); }

 private:
  QueueTransport& m_Transport;
  std::shared_ptr<QueueTransport::Conn> m_Conn;
};

QueueTransport::QueueTransport(ConnectionSink& sink, QueueLimits limits, LogSink log)
    : m_Sink(sink), m_Limits(limits), m_Log(log ? std::move(log) : [](std::string_view) {}) {}

QueueTransport::~QueueTransport() {
  std::lock_guard lock(m_Mutex);
  for (auto& [id, conn] : m_Conns) {
    conn->dropped = true;
    conn->downReady.notify_all();
  }
}

std::unique_ptr<ClientLink> QueueTransport::Connect() {
  std::lock_guard lock(m_Mutex);
  auto conn = std::make_shared<Conn>();
  conn->id = m_NextId++;
  m_Conns.emplace(conn->id, conn);
  // Queued under the same lock that creates the connection, so the open event precedes any frame
  // or close of this id.
  m_Up.push_back({conn->id, Event::Kind::Open, {}, CloseReason::Closed});
  return std::make_unique<QueueClientLink>(*this, conn);
}

// The caller must hold m_Mutex. Unsent frames toward the client are discarded, unlike in Close,
// and an empty `why` drops without a log line.
void QueueTransport::DropLocked(Conn& conn, CloseReason reason, const std::string& why) {
  if (!why.empty()) m_Log("queue connection " + std::to_string(conn.id) + ": " + why + ", dropped");
  conn.dropped = true;
  conn.down.clear();
  // closeQueued lets only one Close event into the queue per connection, so the sink hears OnClose
  // once and the first reason stands.
  if (!conn.closeQueued) {
    conn.closeQueued = true;
    m_Up.push_back({conn.id, Event::Kind::Close, {}, reason});
  }
  conn.downReady.notify_all();
}

bool QueueTransport::ClientSend(Conn& conn, std::span<const std::uint8_t> frame) {
  std::lock_guard lock(m_Mutex);
  if (conn.dropped || conn.closeQueued) return false;
  if (frame.size() > m_Limits.maxFrame) {
    DropLocked(conn, CloseReason::BadFrame, "frame of " + std::to_string(frame.size()) +
                                                " bytes over the maximum " + std::to_string(m_Limits.maxFrame));
    return false;
  }
  if (conn.upQueued >= m_Limits.maxQueuedFrames) {
    DropLocked(conn, CloseReason::QueueFull, "queue toward the server full (" +
                                                 std::to_string(m_Limits.maxQueuedFrames) + " frames)");
    return false;
  }
  ++conn.upQueued;
  m_Up.push_back({conn.id, Event::Kind::Frame, {frame.begin(), frame.end()}, CloseReason::Closed});
  return true;
}

void QueueTransport::ClientClose(Conn& conn) {
  std::lock_guard lock(m_Mutex);
  // The event goes behind frames already sent, so those still reach the sink before the close.
  if (!conn.closeQueued) {
    conn.closeQueued = true;
    m_Up.push_back({conn.id, Event::Kind::Close, {}, CloseReason::PeerClosed});
  }
  conn.clientClosed = true;
  conn.downReady.notify_all();
}

ClientLink::Status QueueTransport::ClientReceive(Conn& conn, std::vector<std::uint8_t>& frame,
                                                 std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_Mutex);
  const bool ready = conn.downReady.wait_for(lock, timeout, [&] {
    return !conn.down.empty() || conn.dropped || conn.serverClosed || conn.clientClosed;
  });
  // After a server-side close the remaining frames are still handed out, and only then Closed. A
  // drop or the client's own close ends reading at once, even with frames queued.
  if (!conn.down.empty() && !conn.dropped && !conn.clientClosed) {
    frame = std::move(conn.down.front());
    conn.down.pop_front();
    return ClientLink::Status::Frame;
  }
  return ready ? ClientLink::Status::Closed : ClientLink::Status::Timeout;
}

bool QueueTransport::Send(ConnectionId id, std::span<const std::uint8_t> frame) {
  std::lock_guard lock(m_Mutex);
  auto it = m_Conns.find(id);
  if (it == m_Conns.end()) return false;
  Conn& conn = *it->second;
  if (conn.dropped || conn.serverClosed) return false;
  if (frame.size() > m_Limits.maxFrame) {
    DropLocked(conn, CloseReason::BadFrame, "frame of " + std::to_string(frame.size()) +
                                                " bytes over the maximum " + std::to_string(m_Limits.maxFrame));
    return false;
  }
  if (conn.down.size() >= m_Limits.maxQueuedFrames) {
    DropLocked(conn, CloseReason::QueueFull,
               "send queue full (" + std::to_string(m_Limits.maxQueuedFrames) + " frames)");
    return false;
  }
  conn.down.emplace_back(frame.begin(), frame.end());
  conn.downReady.notify_all();
  return true;
}

void QueueTransport::Close(ConnectionId id) {
  std::lock_guard lock(m_Mutex);
  auto it = m_Conns.find(id);
  if (it == m_Conns.end()) return;
  Conn& conn = *it->second;
  // Refuses further sends at once, while the frames already in `down` stay readable.
  conn.serverClosed = true;
  if (!conn.closeQueued) {
    conn.closeQueued = true;
    m_Up.push_back({id, Event::Kind::Close, {}, CloseReason::Closed});
  }
  conn.downReady.notify_all();
}

std::size_t QueueTransport::Pump() {
  std::deque<Event> events;
  {
    std::lock_guard lock(m_Mutex);
    // Taking the whole batch lets the sink run without the lock, which it needs because Send and
    // Close lock m_Mutex themselves. Events queued during delivery, such as a Close made from
    // OnFrame, wait for the next Pump.
    events.swap(m_Up);
  }
  std::size_t delivered = 0;
  for (Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Open:
        m_Sink.OnOpen(e.id);
        break;
      case Event::Kind::Frame: {
        bool live = false;
        {
          std::lock_guard lock(m_Mutex);
          auto it = m_Conns.find(e.id);
          if (it != m_Conns.end()) {
            // The slot is released even when the frame is then skipped because its connection was
            // dropped after it was queued. A skipped frame still counts in the returned total.
            --it->second->upQueued;
            live = !it->second->dropped;
          }
        }
        if (live) m_Sink.OnFrame(e.id, e.bytes);
        break;
      }
      case Event::Kind::Close:
        // The entry is erased only after OnClose returns, so the id can still be looked up during
        // the call.
        m_Sink.OnClose(e.id, e.reason);
        {
          std::lock_guard lock(m_Mutex);
          m_Conns.erase(e.id);
        }
        break;
    }
    ++delivered;
  }
  return delivered;
}

}  // namespace table

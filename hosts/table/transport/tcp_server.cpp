/*
 * Accepts loopback connections and moves frames between them and the sink on one asio thread.
 * Connection state is touched on that thread alone once it runs, which is why there are no locks:
 * calls from other threads are copied and posted to it. Each connection has at most one read and
 * one write outstanding, and each handler starts the next. Errors, limits and requested closes
 * meet in Finish, which takes the connection out of the map and posts its OnClose. Stop bypasses
 * that path and ends everything silently.
 */
#include "hosts/table/transport/tcp_server.h"

#include <array>
#include <deque>

#include <asio.hpp>

namespace table {

namespace {
using asio::ip::tcp;
}

struct TcpServer::Impl {
  // Owned by the map and by the handlers that captured it, so it outlives its removal from the map
  // until the last pending handler has run.
  struct Conn : std::enable_shared_from_this<Conn> {
    Conn(Impl& owner, tcp::socket s, ConnectionId cid)
        : impl(owner), socket(std::move(s)), id(cid), reader(owner.options.maxFrame) {}
    Impl& impl;
    tcp::socket socket;
    ConnectionId id;
    FrameReader reader;
    std::array<std::uint8_t, 16384> buffer{};
    std::deque<std::vector<std::uint8_t>> out;
    // `writing` means the front of `out` is on its way, `closing` that the connection ends once
    // `out` is empty, and `dead` that late handlers must do nothing.
    bool writing = false, closing = false, dead = false;
  };

  // An empty log sink becomes one that does nothing, so `log` can be called without a check.
  Impl(ConnectionSink& s, TcpOptions o, LogSink l)
      : sink(s), options(o), log(l ? std::move(l) : [](std::string_view) {}), acceptor(io), timer(io) {}

  bool OnThread() { return io.get_executor().running_in_this_thread(); }

  void Accept() {
    acceptor.async_accept([this](std::error_code ec, tcp::socket socket) {
      if (ec) {
        if (ec != asio::error::operation_aborted) log("tcp accept failed: " + ec.message());
        // Closing the acceptor yields operation_aborted and ends the loop; after other errors it
        // goes on listening.
        if (acceptor.is_open() && ec != asio::error::operation_aborted) Accept();
        return;
      }
      std::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      if (options.sendBufferBytes > 0)
        socket.set_option(asio::socket_base::send_buffer_size(options.sendBufferBytes), ignored);
      auto conn = std::make_shared<Conn>(*this, std::move(socket), nextId++);
      conns.emplace(conn->id, conn);
      // Before the first read, so no frame can precede the open. If the sink closes the connection
      // in here, the read below ends at its `dead` check.
      sink.OnOpen(conn->id);
      Read(conn);
      Accept();
    });
  }

  void Read(const std::shared_ptr<Conn>& conn) {
    conn->socket.async_read_some(asio::buffer(conn->buffer), [this, conn](std::error_code ec, std::size_t n) {
      if (conn->dead) return;
      if (ec) {
        if (ec == asio::error::eof || ec == asio::error::connection_reset) {
          if (conn->reader.MidFrame()) {
            log("tcp connection " + std::to_string(conn->id) + ": closed inside a frame, dropped");
            Finish(*conn, CloseReason::CutMidFrame);
          } else {
            Finish(*conn, CloseReason::PeerClosed);
          }
        } else {
          log("tcp connection " + std::to_string(conn->id) + ": " + ec.message() + ", dropped");
          Finish(*conn, CloseReason::Error);
        }
        return;
      }
      const auto status = conn->reader.Feed({conn->buffer.data(), n}, [&](std::span<const std::uint8_t> f) {
        // The sink may end the connection from within OnFrame; frames left in the same buffer are
        // then skipped.
        if (!conn->dead) sink.OnFrame(conn->id, f);
      });
      if (conn->dead) return;
      if (status == FrameReader::Status::TooLong) {
        log("tcp connection " + std::to_string(conn->id) + ": frame of " +
            std::to_string(conn->reader.BadLength()) + " bytes over the maximum " +
            std::to_string(options.maxFrame) + ", dropped");
        Finish(*conn, CloseReason::BadFrame);
        return;
      }
      Read(conn);
    });
  }

  void Write(const std::shared_ptr<Conn>& conn) {
    conn->writing = true;
    // The buffer points into the front frame, so it stays in the queue until the handler runs.
    // Appending to a deque does not move its elements, so SendNow may add frames meanwhile.
    asio::async_write(conn->socket, asio::buffer(conn->out.front()), [this, conn](std::error_code ec, std::size_t) {
      if (conn->dead) return;
      if (ec) {
        log("tcp connection " + std::to_string(conn->id) + ": " + ec.message() + ", dropped");
        Finish(*conn, CloseReason::Error);
        return;
      }
      conn->out.pop_front();
      conn->writing = false;
      // Frames queued during the write go next; a close that was waiting for them is completed
      // only when none are left.
      if (!conn->out.empty()) Write(conn);
      else if (conn->closing) Finish(*conn, CloseReason::Closed);
    });
  }

  // Ends a connection once; its OnClose runs later on this thread, never inside Send.
  void Finish(Conn& conn, CloseReason reason) {
    if (conn.dead) return;
    conn.dead = true;
    std::error_code ignored;
    conn.socket.shutdown(tcp::socket::shutdown_both, ignored);
    conn.socket.close(ignored);
    // Copied first, because the erase may release the last owner and leave `conn` dangling.
    const ConnectionId id = conn.id;
    conns.erase(id);
    asio::post(io, [this, id, reason] { sink.OnClose(id, reason); });
  }

  bool SendNow(ConnectionId id, std::span<const std::uint8_t> frame) {
    auto it = conns.find(id);
    if (it == conns.end()) return false;
    // Holds the connection through Finish, which erases the map entry that `it` refers to.
    std::shared_ptr<Conn> conn = it->second;
    if (conn->dead || conn->closing) return false;
    if (frame.size() > options.maxFrame) {
      log("tcp connection " + std::to_string(id) + ": outgoing frame of " + std::to_string(frame.size()) +
          " bytes over the maximum, dropped");
      Finish(*conn, CloseReason::BadFrame);
      return false;
    }
    // The frame being written counts too: with a limit of 8, one on its way and seven behind it,
    // the next send drops the connection.
    if (conn->out.size() >= options.maxQueuedFrames) {
      log("tcp connection " + std::to_string(id) + ": send queue full (" +
          std::to_string(options.maxQueuedFrames) + " frames), dropped");
      Finish(*conn, CloseReason::QueueFull);
      return false;
    }
    conn->out.push_back(EncodeFrame(frame));
    if (!conn->writing) Write(conn);
    return true;
  }

  void CloseNow(ConnectionId id) {
    auto it = conns.find(id);
    if (it == conns.end()) return;
    std::shared_ptr<Conn> conn = it->second;
    // From here SendNow refuses new frames, while those already queued still go out; with no write
    // running there are none, and it ends at once.
    conn->closing = true;
    if (!conn->writing) Finish(*conn, CloseReason::Closed);
  }

  void Tick() {
    timer.expires_after(options.tick);
    timer.async_wait([this](std::error_code ec) {
      if (ec) return;
      sink.OnTick();
      // Rearmed after OnTick returns, so a slow tick delays the next one and ticks do not pile up.
      Tick();
    });
  }

  ConnectionSink& sink;
  TcpOptions options;
  LogSink log;
  // Declared before the acceptor, timer and connections, which use it and are destroyed first.
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer timer;
  std::map<ConnectionId, std::shared_ptr<Conn>> conns;
  ConnectionId nextId = 1;
  std::thread thread;
};

TcpServer::TcpServer(ConnectionSink& sink, TcpOptions options, LogSink log)
    : m_Impl(std::make_unique<Impl>(sink, options, std::move(log))) {}

TcpServer::~TcpServer() { Stop(); }

bool TcpServer::Start(std::string* error) {
  Impl& m = *m_Impl;
  std::error_code ec;
  const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), m.options.port);
  m.acceptor.open(endpoint.protocol(), ec);
  // Each step runs only if those before it succeeded, so `ec` keeps the first error.
  if (!ec) m.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) m.acceptor.bind(endpoint, ec);
  if (!ec) m.acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(m.options.port) + ": " + ec.message();
    return false;
  }
  // Asked of the socket, since with port 0 the system picks the number.
  m_Port = m.acceptor.local_endpoint().port();
  // Both are set up before the thread starts: run() would return at once without work, and nothing
  // else touches the state yet.
  m.Accept();
  m.Tick();
  m.thread = std::thread([&m] { m.io.run(); });
  return true;
}

void TcpServer::Stop() {
  Impl& m = *m_Impl;
  // Makes a second Stop, or one without a Start, do nothing. It must come from another thread, as
  // the server's own cannot join itself.
  if (!m.thread.joinable()) return;
  asio::post(m.io, [&m] {
    std::error_code ignored;
    m.acceptor.close(ignored);
    m.timer.cancel();
    for (auto& [id, conn] : m.conns) {
      conn->dead = true;
      conn->socket.close(ignored);
    }
    m.conns.clear();
    // Makes run() return although cancelled handlers remain, so an OnClose still queued behind
    // this is not delivered.
    m.io.stop();
  });
  m.thread.join();
}

bool TcpServer::Send(ConnectionId id, std::span<const std::uint8_t> frame) {
  if (m_Impl->OnThread()) return m_Impl->SendNow(id, frame);
  // The caller's bytes may be gone when the posted work runs. True then means only that the frame
  // was posted; a full queue or unknown id shows later, or not at all.
  std::vector<std::uint8_t> copy(frame.begin(), frame.end());
  asio::post(m_Impl->io, [this, id, copy = std::move(copy)] { m_Impl->SendNow(id, copy); });
  return true;
}

void TcpServer::Close(ConnectionId id) {
  if (m_Impl->OnThread()) return m_Impl->CloseNow(id);
  asio::post(m_Impl->io, [this, id] { m_Impl->CloseNow(id); });
}

// Queued even when called on the server's thread. Inside `work`, Send and Close act directly, and
// Send's answer is the real one.
void TcpServer::Post(std::function<void()> work) { asio::post(m_Impl->io, std::move(work)); }

}  // namespace table

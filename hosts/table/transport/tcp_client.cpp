/*
 * Connects to a server on the loopback address through asio, then sends and receives with plain
 * system calls on the same descriptor. Sending encodes a frame and writes it whole under a lock;
 * receiving polls, feeds the bytes to the FrameReader and hands out the decoded frames one at a
 * time. The two directions share only the descriptor and the closed flag, so one thread may send
 * while another receives. Receive itself has no lock and needs a single caller at a time.
 */
#include "hosts/table/transport/tcp_client.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

#include <asio.hpp>

namespace table {

struct TcpClientLink::Impl {
  explicit Impl(std::uint32_t maxFrame) : socket(io), reader(maxFrame) {}
  // Declared before the socket, which is built on it and so must be destroyed first. Nothing runs
  // it, as no asynchronous operation is started.
  asio::io_context io;
  asio::ip::tcp::socket socket;
  FrameReader reader;                         // the receiving thread's
  std::deque<std::vector<std::uint8_t>> frames;  // the receiving thread's
  std::mutex sendLock;                        // one frame at a time on the wire
  std::atomic<bool> closed{false};
};

TcpClientLink::TcpClientLink(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

// Close only shuts the connection down; the descriptor is released afterwards, when the Impl and
// its socket are destroyed.
TcpClientLink::~TcpClientLink() { Close(); }

std::unique_ptr<TcpClientLink> TcpClientLink::Connect(std::uint16_t port, std::uint32_t maxFrame,
                                                      std::string* error) {
  auto impl = std::make_unique<Impl>(maxFrame);
  std::error_code ec;
  impl->socket.connect({asio::ip::address_v4::loopback(), port}, ec);
  if (ec) {
    if (error) *error = "cannot connect to 127.0.0.1:" + std::to_string(port) + ": " + ec.message();
    return nullptr;
  }
  // The result is not looked at: without this option the link still works, only small frames may
  // be delayed.
  impl->socket.set_option(asio::ip::tcp::no_delay(true), ec);
  return std::unique_ptr<TcpClientLink>(new TcpClientLink(std::move(impl)));
}

bool TcpClientLink::SendRaw(std::span<const std::uint8_t> bytes) {
  // Plain system calls on the descriptor: they may run beside the receiving thread's.
  std::lock_guard lock(m_Impl->sendLock);
  const int fd = m_Impl->socket.native_handle();
  std::size_t done = 0;
  // The system may take only part of the bytes, so the loop goes on from `done`. The lock is held
  // throughout, so two frames cannot mix on the wire.
  while (done < bytes.size()) {
    if (m_Impl->closed) return false;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the process.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool TcpClientLink::Send(std::span<const std::uint8_t> frame) {
  // Refused before a byte goes out, so the connection stays usable.
  if (frame.size() > m_Impl->reader.Max()) return false;
  return SendRaw(EncodeFrame(frame));
}

void TcpClientLink::SetReceiveBuffer(int bytes) {
  std::error_code ec;
  m_Impl->socket.set_option(asio::socket_base::receive_buffer_size(bytes), ec);
}

ClientLink::Status TcpClientLink::Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) {
  Impl& m = *m_Impl;
  // The deadline is fixed once, so partial frames and interrupted calls do not lengthen the wait.
  const auto until = std::chrono::steady_clock::now() + timeout;
  // Frames decoded earlier are handed out first, even when the link has closed since.
  while (m.frames.empty()) {
    if (m.closed) return Status::Closed;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{m.socket.native_handle(), POLLIN, 0};
    // Past the deadline the wait is 0, not negative, which poll would take as no limit. A time-out
    // of 0 thus still picks up bytes that have arrived.
    const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
    if (ready == 0) return Status::Timeout;
    if (ready < 0) continue;  // interrupted
    std::array<std::uint8_t, 16384> buffer;
    const ssize_t n = ::recv(p.fd, buffer.data(), buffer.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m.closed = true;
      break;
    }
    const auto status = m.reader.Feed({buffer.data(), static_cast<std::size_t>(n)}, [&](std::span<const std::uint8_t> f) {
      m.frames.emplace_back(f.begin(), f.end());
    });
    // Frames decoded from this same read before the bad length remain in the queue and are still
    // delivered; Closed follows once it is empty.
    if (status != FrameReader::Status::Ok) m.closed = true;
  }
  if (m.frames.empty()) return Status::Closed;
  frame = std::move(m.frames.front());
  m.frames.pop_front();
  return Status::Frame;
}

void TcpClientLink::Close() {
  // Only a shutdown here: it wakes a receive waiting on another thread, and the descriptor
  // stays valid (and not reused) until the link is destroyed.
  if (!m_Impl || m_Impl->closed.exchange(true)) return;
  ::shutdown(m_Impl->socket.native_handle(), SHUT_RDWR);
}

}  // namespace table

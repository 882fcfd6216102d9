#include "hosts/table/transport/tcp_client.h"

#include <poll.h>

#include <array>

#include <asio.hpp>

namespace table {

struct TcpClientLink::Impl {
  explicit Impl(std::uint32_t maxFrame) : socket(io), reader(maxFrame) {}
  asio::io_context io;
  asio::ip::tcp::socket socket;
  FrameReader reader;
  std::deque<std::vector<std::uint8_t>> frames;
  bool closed = false;
};

TcpClientLink::TcpClientLink(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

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
  impl->socket.set_option(asio::ip::tcp::no_delay(true), ec);
  return std::unique_ptr<TcpClientLink>(new TcpClientLink(std::move(impl)));
}

bool TcpClientLink::SendRaw(std::span<const std::uint8_t> bytes) {
  if (m_Impl->closed) return false;
  std::error_code ec;
  asio::write(m_Impl->socket, asio::buffer(bytes.data(), bytes.size()), ec);
  return !ec;
}

bool TcpClientLink::Send(std::span<const std::uint8_t> frame) {
  if (frame.size() > m_Impl->reader.Max()) return false;
  return SendRaw(EncodeFrame(frame));
}

void TcpClientLink::SetReceiveBuffer(int bytes) {
  std::error_code ec;
  m_Impl->socket.set_option(asio::socket_base::receive_buffer_size(bytes), ec);
}

ClientLink::Status TcpClientLink::Receive(std::vector<std::uint8_t>& frame, std::chrono::milliseconds timeout) {
  Impl& m = *m_Impl;
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (m.frames.empty()) {
    if (m.closed) return Status::Closed;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{m.socket.native_handle(), POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
    if (ready == 0) return Status::Timeout;
    if (ready < 0) continue;  // interrupted
    std::array<std::uint8_t, 16384> buffer;
    std::error_code ec;
    const std::size_t n = m.socket.read_some(asio::buffer(buffer), ec);
    if (ec) {
      m.closed = true;
      break;
    }
    const auto status = m.reader.Feed({buffer.data(), n}, [&](std::span<const std::uint8_t> f) {
      m.frames.emplace_back(f.begin(), f.end());
    });
    if (status != FrameReader::Status::Ok) m.closed = true;
  }
  if (m.frames.empty()) return Status::Closed;
  frame = std::move(m.frames.front());
  m.frames.pop_front();
  return Status::Frame;
}

void TcpClientLink::Close() {
  if (!m_Impl || m_Impl->closed) return;
  m_Impl->closed = true;
  std::error_code ec;
  m_Impl->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  m_Impl->socket.close(ec);
}

}  // namespace table

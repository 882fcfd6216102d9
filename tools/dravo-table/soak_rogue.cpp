/*
 * Sends the table server bad frames from a thread of its own while a soak is played. Start runs
 * Once in a loop until Stop; Once makes one connection, sends one of five seeded frames and logs
 * it. For the two oversized lengths it also waits in ClosedByPeer to see whether the server hangs
 * up.
 */
#include "tools/dravo-table/soak_rogue.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "hosts/table/transport/frame_reader.h"

namespace dravo_table {

namespace {

// Lowest byte first: 100 becomes 64 00 00 00 in hex.
void PutLength(std::vector<std::uint8_t>& out, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
}

// Waits up to `ms` for the peer to end the connection; true when it did.
bool ClosedByPeer(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (poll(&p, 1, 20) > 0) {
      std::uint8_t buffer[256];
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      // 0 is an orderly close, -1 an error such as a reset. Bytes the server sends are read and
      // dropped, so a reply does not pass for a close.
      if (n <= 0) return true;
    }
  }
  return false;
}

}  // namespace

// The XOR gives another sequence than the injector's, which RunSoak seeds with the same number.
SoakRogue::SoakRogue(std::uint16_t port, std::uint32_t seed, table::LogSink log)
    : m_Port(port), m_Rng(seed ^ 0x5EEDu), m_Log(std::move(log)) {}

void SoakRogue::Start() {
  m_Thread = std::thread([this] {
    while (!m_Stop) {
      Once();
      // The pause is cut into 10 ms naps so that Stop need not wait out the whole quarter second.
      for (int i = 0; i < 25 && !m_Stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

void SoakRogue::Stop() {
  m_Stop = true;
  if (m_Thread.joinable()) m_Thread.join();
}

void SoakRogue::Once() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(m_Port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return;
  }
  // Counted after connecting, so a refused connection leaves neither a number nor a log line.
  const int number = ++m_Connections;
  std::vector<std::uint8_t> bytes;
  std::string what;
  bool dropped = false;  // the server must end this connection
  switch (m_Rng() % 5) {
    case 0:
      PutLength(bytes, 0xFFFFFFFFu);
      what = "a length of 0xFFFFFFFF", dropped = true;
      break;
    case 1:
      PutLength(bytes, table::kKerrowV2MaxFrame + 1);
      bytes.resize(bytes.size() + 16, 0xAB);
      what = "a length of " + std::to_string(table::kKerrowV2MaxFrame + 1), dropped = true;
      break;
    case 2: {
      const std::uint32_t length = 8 + m_Rng() % 200;
      PutLength(bytes, length);
      for (std::uint32_t i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(m_Rng()));
      what = std::to_string(length) + " bytes of junk for a login";
      break;
    }
    case 3:
      PutLength(bytes, 100);
      bytes.resize(bytes.size() + 10, 0x01);
      what = "a frame of 100 bytes cut after 10";
      break;
    default:
      PutLength(bytes, 0);
      what = "an empty frame";
      break;
  }
  // The server may have closed already; MSG_NOSIGNAL keeps that from ending the process with
  // SIGPIPE.
  send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  const bool closed = dropped ? ClosedByPeer(fd, 500) : false;
  close(fd);
  if (m_Log)
    m_Log("soak rogue " + std::to_string(number) + ": " + what +
          (dropped ? (closed ? ", dropped by the server" : ", NOT dropped by the server") : ""));
}

}  // namespace dravo_table

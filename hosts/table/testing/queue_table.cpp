/*
 * Wires core, plain end, server and queue transport together and drives them from the calling
 * thread. Each Send pumps the transport, so the server has handled the frame by the time it
 * returns.
 */
#include "hosts/table/testing/queue_table.h"

#include <stdexcept>

namespace table::testing {

Move M(const char* text) {
  const std::string s(text);
  if (s.size() != 4) throw std::invalid_argument("move text " + s);
  // Rank digits count up while rows count down from 9: "h2e2" gives column 7, row 7 to column 4,
  // row 7.
  return Move{static_cast<std::uint8_t>(s[0] - 'a'), static_cast<std::uint8_t>(9 - (s[1] - '0')),
              static_cast<std::uint8_t>(s[2] - 'a'), static_cast<std::uint8_t>(9 - (s[3] - '0'))};
}

QueueTable::QueueTable(TableOptions options, QueueLimits limits)
    : m_End(options, limits.maxFrame),
      m_Server(core, m_End, [this](std::string_view line) { log.emplace_back(line); }),
      m_Transport(m_Server, limits, [this](std::string_view line) { log.emplace_back(line); }) {
  // The transport needs the server as its sink first, so the sender is set afterwards.
  m_Server.SetSender(m_Transport);
}

std::size_t QueueTable::AddClient(Role role) {
  m_Clients.push_back(m_Transport.Connect());
  const std::size_t id = m_Clients.size() - 1;
  // The pump inside Send delivers the queued open event before this join.
  Send(id, plain::JoinFrame(1, role));
  return id;
}

void QueueTable::Send(std::size_t client, const std::vector<std::uint8_t>& frame) {
  m_Clients.at(client)->Send(frame);
  m_Transport.Pump();
}

std::vector<std::string> QueueTable::Lines(std::size_t client) {
  std::vector<std::string> lines;
  std::vector<std::uint8_t> frame;
  while (m_Clients.at(client)->Receive(frame, std::chrono::milliseconds(0)) == ClientLink::Status::Frame)
    lines.push_back(plain::Describe(frame));
  return lines;
}

void QueueTable::StartGame(std::size_t red, std::size_t black) {
  Send(red, plain::OpFrame(plain::kReady));
  Send(black, plain::OpFrame(plain::kReady));
}

}  // namespace table::testing

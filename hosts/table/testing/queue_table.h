// Test fixture: a table server on the in-process queue, with the plain end and the headless
// clock, and raw clients that read the server's messages as lines of text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosts/table/plain/plain_end.h"
#include "hosts/table/plain/plain_wire.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"

namespace table::testing {

inline constexpr std::int64_t kThinkMs = 2000;

// Moves in the master games' coordinates ("h2e2").
Move M(const char* text);

class QueueTable {
 public:
  explicit QueueTable(TableOptions options = {}, QueueLimits limits = {});

  // A client that has joined table 1 in `role` (its join answered).
  std::size_t AddClient(Role role);
  void Send(std::size_t client, const std::vector<std::uint8_t>& frame);
  void Move(std::size_t client, const char* text) { Send(client, plain::MoveFrame(M(text))); }
  // Every server message each client got since the last call, as text.
  std::vector<std::string> Lines(std::size_t client);
  void Pump() { m_Transport.Pump(); }
  void Disconnect(std::size_t client) {
    m_Clients.at(client)->Close();
    m_Transport.Pump();
  }
  // Both players ready: the game has started.
  void StartGame(std::size_t red, std::size_t black);

  FixedThinkClockSource clock{kThinkMs};
  std::vector<std::string> log;
  TableCore core{clock, [this](std::string_view line) { log.emplace_back(line); }};

 private:
  plain::PlainEnd m_End;
  TableServer m_Server;
  QueueTransport m_Transport;
  std::vector<std::unique_ptr<ClientLink>> m_Clients;
};

}  // namespace table::testing

// Test fixture: the Kerrow25 end of one build on the in-process queue with the headless
// clock, and raw clients that send its messages and read what the end sends, as messages or
// as lines of text (read with the end's own view of the wire; the tests that read the end
// with the clients' readers are in tools/dravo-table).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosts/hall/server/kerrow25_end.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"

namespace kerrow25::server::testing {

inline constexpr std::int64_t kThinkMs = 2000;

// One message as a line: "GAMEBEGIN seat 1 step 180 game 1200 read 30", "USER_PLAYCHESS 7,7-4,7
// used 2 0 check 0", "HOST_MSG_ENTER seat 2 \"black\"", ...
std::string Describe(Build build, ByteView message);
table::Move M(const char* text);  // "h2e2"

class EndTable {
 public:
  explicit EndTable(EndSettings settings);
  explicit EndTable(Build build) : EndTable(DefaultEndSettings(build)) {}

  std::size_t Connect();
  // A client joined at `seat` (kSeatRed, kSeatBlack, kSeatWatch) of table 1.
  std::size_t Join(uint8_t seat, uint32_t userId, const std::string& name);
  void Send(std::size_t client, const Bytes& frame);
  void Ready(std::size_t client);
  void Move(std::size_t client, const char* text);
  void Game(std::size_t client, uint8_t subId);  // a header-only game message
  // Both ready (and, dravo-hall, the rules agreed as the table proposes them): play begins.
  void StartGame(std::size_t red, std::size_t black);

  std::vector<Bytes> Messages(std::size_t client);
  std::vector<std::string> Lines(std::size_t client);
  bool Closed(std::size_t client);  // the end dropped the connection
  void Pump() { m_Transport.Pump(); }
  Build GetBuild() const { return m_End.Settings().build; }

  table::FixedThinkClockSource clock{kThinkMs};
  std::vector<std::string> log;
  table::TableCore core{clock, [this](std::string_view line) { log.emplace_back(line); }};

 private:
  Kerrow25End m_End;
  table::TableServer m_Server;
  table::QueueTransport m_Transport;
  std::vector<std::unique_ptr<table::ClientLink>> m_Clients;
  std::vector<bool> m_Closed;
};

}  // namespace kerrow25::server::testing

// Test fixture: the KerrowV2 end on the in-process queue with the headless clock, and raw
// hosts that send hall packets and read what the end sends as lines of text (or as the
// packets themselves). Lines are read with the server side's own readers; the tests that
// read the end with the kv2 client's readers and write with its writers are in
// tools/dravo-table (kv2_end_cross_test.cpp), where both may be included.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/queue_transport.h"
#include "hosts/kerrowv2/server/end_board.h"

namespace kerrowv2::server::testing {

inline constexpr std::int64_t kThinkMs = 2000;
inline constexpr int32_t kTable = 1;

// One hall packet as a line: "154 user 1001 state 4", "306/309 side 1 r7c7:1/6 r7c4:0/0 clocks
// 1200 1198 1200 60 60 60 30 30 30"; a game message that does not read reads "306/309
// unreadable".
std::string Describe(ByteView packet);
// The cells of a move text ("h2e2") on a board.
table::Move M(const char* text);

class EndTable {
 public:
  explicit EndTable(EndSettings settings = DefaultEndSettings());

  std::size_t Connect();  // a raw host, not logged in
  // A raw host logged in at chair 0, 1 or -1 (watch) of table 1; it has entered its game
  // window (301) unless `enter` is false. Its lines so far are left unread.
  std::size_t AddHost(int32_t chair, int32_t userId, const std::string& name, bool enter = true);
  void Send(std::size_t host, const Bytes& packet);
  void Enter(std::size_t host);
  void Ready(std::size_t host);
  // A game message in 306 (for table 1 unless said).
  void Game(std::size_t host, uint32_t subType, const Bytes& payload, int32_t table = kTable);
  // 308 with the cells of the clients' board, which then takes the move.
  void Move(std::size_t host, const char* text);
  // Both hosts ready: the game has started; their lines so far are read.
  void StartGame(std::size_t red, std::size_t black);

  std::vector<std::string> Lines(std::size_t host);
  std::vector<Bytes> Packets(std::size_t host);
  void Disconnect(std::size_t host);
  void Pump() { m_Transport.Pump(); }

  table::FixedThinkClockSource clock{kThinkMs};
  std::vector<std::string> log;
  table::TableCore core{clock, [this](std::string_view line) { log.emplace_back(line); }};

 private:
  KerrowV2End m_End;
  table::TableServer m_Server;
  table::QueueTransport m_Transport;
  std::vector<std::unique_ptr<table::ClientLink>> m_Hosts;
  EndBoard m_Board;
};

}  // namespace kerrowv2::server::testing

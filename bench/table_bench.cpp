// Relay throughput of the table server: 200 tables at once, each with two raw clients on
// 127.0.0.1 speaking the plain wire; every round each table's mover sends a move and both of
// its clients read the relayed move and the next turn. Reported in moves per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/relay_rounds.h"
#include "hosts/table/plain/plain_end.h"
#include "hosts/table/plain/plain_wire.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/tcp_client.h"
#include "hosts/table/transport/tcp_server.h"

namespace {

using namespace std::chrono_literals;

constexpr int kTables = 200;

using Table = bench::RelayTable;

bool ReadUntilTurn(table::ClientLink& link) {
  std::vector<std::uint8_t> frame;
  while (link.Receive(frame, 10s) == table::ClientLink::Status::Frame)
    if (!frame.empty() && frame[0] == table::plain::kTurn) return true;
  return false;
}

table::Move ShuttleMove(int ply) {
  // Red's cannon and black's horse go back and forth; the core keeps order, not rules.
  static const table::Move moves[4] = {{7, 7, 4, 7}, {7, 0, 6, 2}, {4, 7, 7, 7}, {6, 2, 7, 0}};
  return moves[ply % 4];
}

void BM_RelayMoves(benchmark::State& state) {
  table::SteadyClockSource clock;
  table::TableCore core(clock, nullptr);
  table::TableOptions options;
  options.rule = {};  // no clock limits: a long run never times out
  table::plain::PlainEnd end(options);
  table::TableServer server(core, end, nullptr);
  table::TcpServer tcp(server, {}, nullptr);
  server.SetSender(tcp);
  if (!tcp.Start()) {
    state.SkipWithError("no loopback port");
    return;
  }
  std::vector<Table> tables(kTables);
  for (int i = 0; i < kTables; ++i) {
    tables[i].red = table::TcpClientLink::Connect(tcp.Port());
    tables[i].black = table::TcpClientLink::Connect(tcp.Port());
    if (!tables[i].red || !tables[i].black) return state.SkipWithError("connect failed");
    tables[i].red->Send(table::plain::JoinFrame(i, table::Role::Red));
    tables[i].black->Send(table::plain::JoinFrame(i, table::Role::Black));
    tables[i].red->Send(table::plain::OpFrame(table::plain::kReady));
    tables[i].black->Send(table::plain::OpFrame(table::plain::kReady));
  }
  for (Table& t : tables)
    if (!ReadUntilTurn(*t.red) || !ReadUntilTurn(*t.black)) return state.SkipWithError("no start");

  bench::RunRelayRounds(
      state, tables, [](int, int ply) { return table::plain::MoveFrame(ShuttleMove(ply)); }, ReadUntilTurn);
  tcp.Stop();
}
BENCHMARK(BM_RelayMoves)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

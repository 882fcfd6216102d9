// Relay throughput of the table server through the KerrowV2 end: 200 tables at once, each
// with two raw hosts on 127.0.0.1 speaking the hall packets; every round each table's mover
// sends 306/308 and both of its hosts read the relayed 306/309 and the 306/307 that frees
// the next mover. Reported in moves per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/relay_rounds.h"
#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/tcp_client.h"
#include "hosts/table/transport/tcp_server.h"

namespace {

using namespace std::chrono_literals;
using namespace kerrowv2::server;

constexpr int kTables = 200;

using Table = bench::RelayTable;

bool ReadUntilTurn(table::ClientLink& link) {
  std::vector<std::uint8_t> frame;
  while (link.Receive(frame, 10s) == table::ClientLink::Status::Frame) {
    GameLogic logic;
    if (HallPacketType(frame) == kGameLogic && Decode(frame, logic) && logic.subType == game::kTimeRule) return true;
  }
  return false;
}

Bytes MoveFrame(int table, int ply) {
  // Red's cannon and black's horse go back and forth.
  static const game::Move moves[4] = {{{7, 7, 1, 6}, {7, 4, 0, 0}}, {{0, 7, 2, 3}, {2, 6, 0, 0}},
                                      {{7, 4, 1, 6}, {7, 7, 0, 0}}, {{2, 6, 2, 3}, {0, 7, 0, 0}}};
  return Encode(GameLogic{0, static_cast<uint32_t>(table), game::kMove, game::Encode(moves[ply % 4])});
}

void BM_RelayMovesKerrowV2(benchmark::State& state) {
  table::SteadyClockSource clock;
  table::TableCore core(clock, nullptr);
  EndSettings settings = DefaultEndSettings();
  settings.options.rule = {};  // no clock limits: a long run never times out
  KerrowV2End end(settings);
  table::TableServer server(core, end, nullptr);
  table::TcpServer tcp(server, {}, nullptr);
  server.SetSender(tcp);
  if (!tcp.Start()) return state.SkipWithError("no loopback port");
  std::vector<Table> tables(kTables);
  for (int i = 0; i < kTables; ++i) {
    Table& t = tables[i];
    t.red = table::TcpClientLink::Connect(tcp.Port());
    t.black = table::TcpClientLink::Connect(tcp.Port());
    if (!t.red || !t.black) return state.SkipWithError("connect failed");
    const int user = 1000 + 2 * i;
    t.red->Send(Encode(LoginReq{"red", user, i, 0}));
    t.black->Send(Encode(LoginReq{"black", user + 1, i, 1}));
    for (auto* link : {t.red.get(), t.black.get()}) {
      link->Send(Encode(GameEnterReq{static_cast<uint32_t>(i)}));
      link->Send(EncodeBare(kGameStartReq));
    }
  }
  for (Table& t : tables)
    if (!ReadUntilTurn(*t.red) || !ReadUntilTurn(*t.black)) return state.SkipWithError("no start");

  bench::RunRelayRounds(state, tables, MoveFrame, ReadUntilTurn);
  tcp.Stop();
}
BENCHMARK(BM_RelayMovesKerrowV2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

/*
 * Turns a client choice into the seat object that plays it, and a result into words for messages.
 * The overload taking Options builds a Kerrow25Seat itself for Hall and Pellum, since that seat
 * needs the table's settings, and hands other clients to the overload taking a client.
 */
#include "tools/dravo-table/seat.h"

#include "tools/dravo-table/kerrow25_seat.h"
#include "tools/dravo-table/kv2_plugin_seat.h"
#include "tools/dravo-table/kv2_raw_seat.h"

namespace dravo_table {

std::string_view ToString(SeenResult result) {
  switch (result) {
    case SeenResult::None: return "no result";
    case SeenResult::RedWins: return "red wins";
    case SeenResult::BlackWins: return "black wins";
    case SeenResult::Draw: return "draw";
    case SeenResult::NoResult: return "no result (the game was dissolved)";
    case SeenResult::PlayerLeft: return "a player left";
  }
  return "?";
}

// `raw` matters for Kv2 alone. Another client gets nullptr, with the reason in `why` when that is
// not null.
std::unique_ptr<Seat> MakeSeat(Client client, bool raw, std::string* why) {
  if (client == Client::Kv2) {
    if (raw) return std::make_unique<Kv2RawSeat>();
    return std::make_unique<Kv2PluginSeat>();
  }
  if (why) *why = "the " + std::string(ClientName(client)) + " client is not built yet";
  return nullptr;
}

std::unique_ptr<Seat> MakeSeat(const Options& o, std::string* why) {
  if (o.client == Client::Hall || o.client == Client::Pellum) {
    Kerrow25SeatSettings s;
    s.client = o.client;
    s.time = o.time;
    s.small = o.smallLayout;
    s.live = o.live;
    s.soak = o.soak > 0;
    s.seed = o.seed;
    return std::make_unique<Kerrow25Seat>(std::move(s));
  }
  return MakeSeat(o.client, o.raw, why);
}

}  // namespace dravo_table

// The KerrowV2 protocol end of the table server: one session per connection speaks the
// hall packets and the game messages in 306 with one host (kerrowv2-sim and the dravo-kv2
// plug-in, or a raw client), and plays through the table core.
//
// A connection, in order:
//   host  1 login {name, user id, table, chair: 0, 1, or -1 to watch}
//   end   2 {result 0, "Dravo", server name, texts, seat count 2, ..., user id, table, chair}
//         (result 1: the request is unusable, 2: the seat is taken or the table full,
//         3: that user is already at the table; the connection is then closed)
//         165 {table, game value 1 while a game runs}; 132 {table, chair, 0 seated / 2
//         watching, user id, name} for every player (and the newcomer), 154 {user id, 3
//         seated, 4 ready, 5 playing} as states change, 132 {..., 1} when one leaves
//   host  301 {table} once its game window is up: from now on the game packets flow
//         (before it they wait, since a host without a window drops them)
//   host  4 (the host's ready request) → ready; both ready → the game starts:
//   end   303 {table, 0, 0}, 306/305 {first 1, own side, game, step, limit seconds},
//         306/307 {nine clocks}; a late joiner: 305 {table, 0, 0}, 306/210, 306/307
//   host  306/308 {from, to} from the side to move → 306/309 to all (cells from the end's
//         board, nine clocks), then 306/307, which frees the next mover
//   host  306/310 → 306/311 to the opponent; 306/312 yes → 306/314 {moves kept} to all,
//         then 306/307 (only 307 unlocks the board again); no → 306/313
//   host  306/315 → 306/316 to the opponent; 306/317 yes → the game ends drawn; no → 306/318
//   host  306/319 → the game ends; 306/320 (the client's board holds a result) is logged
//         and taken as a mate claim (it holds once both players' boards say so)
//   end   306/306 {result, 0, 0, red's value, 0, black's value, 0}, then 304 {table}
//   host  135 {target, text} → 136 {sender id, name, text} to the table (players only)
// Every 306 carries the own table; a 306 of a player for another table is logged and dropped.
// A move out of turn, from a watcher, or from a square without a piece of the mover's side
// is refused and logged, never relayed; the mover's own board is unlocked again (307).
#pragma once

#include <string>

#include "hosts/table/protocol_end.h"

namespace kerrowv2::server {

struct EndSettings {
  table::TableOptions options;   // of every table this end makes
  std::string gameName = "Dravo";
  std::string serverName = "Dravo";
  std::string text1, text2, text3;  // the room's descriptive texts
  std::string valueList;
  int32_t serverId = 1;
  int32_t maxTable = 9999;       // tables 0 to this
  size_t maxHeldPackets = 1024;  // game packets waiting for the host's 301
};

EndSettings DefaultEndSettings();

class KerrowV2End final : public table::ProtocolEnd {
 public:
  explicit KerrowV2End(EndSettings settings = DefaultEndSettings()) : m_Settings(std::move(settings)) {}
  std::string_view Name() const override { return "kerrowv2"; }
  std::uint32_t MaxFrame() const override;
  std::unique_ptr<table::EndSession> Open(const table::EndContext& context) override;

 private:
  EndSettings m_Settings;
};

}  // namespace kerrowv2::server

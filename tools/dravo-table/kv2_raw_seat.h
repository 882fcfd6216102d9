// The raw KerrowV2 seat: a scripted client that speaks the host's hall packets and the kv2
// game messages directly (no plug-in, no window), as the plug-in in its host would: it logs
// in, enters its game window, asks to start, moves when its 309 and 307 are in, answers
// requests, and at the end resigns or offers the draw. It reads the server's game messages
// with the kv2 client's own readers, keeps the client's own board model, and checks every
// relayed move against it and against the game.
#pragma once

#include "tools/dravo-table/seat.h"

namespace dravo_table {

class Kv2RawSeat final : public Seat {
 public:
  std::string_view Name() const override { return "raw kv2 client"; }
  SeatReport Play(table::ClientLink& link, const SeatPlan& plan) override;
};

}  // namespace dravo_table

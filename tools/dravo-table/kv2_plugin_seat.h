// The kv2 plug-in seat: dravo-kv2 itself (libdravo-kv2.so in kerrowv2-sim) on the seat's
// connection, playing its side of the game by clicks on its window. The hall's start asks to
// play; its turn comes once the opponent's 309 and the 307 are in and the move animation is
// over; it clicks the move's two points (by its own side, on the flat or the 3D board) and
// expects its 308 within a few frames. After the last move the side to move resigns through
// the Resign button and its dialog, or offers a draw that the other side accepts through the
// draw question; the opponent's other questions are refused. When the game is over the result
// dialog's SaveResult writes the record through the file dialog, and the record is read back
// against the plies. Pictures of the window at the opening, the chosen plies and the result
// (`framesDir`), and on every failure.
#pragma once

#include "tools/dravo-table/seat.h"

namespace dravo_table {

class Kv2PluginSeat final : public Seat {
 public:
  std::string_view Name() const override { return "kv2 plug-in"; }
  SeatReport Play(table::ClientLink& link, const SeatPlan& plan) override;
};

}  // namespace dravo_table

// The Tolvic protocol end of the table server: one session per connection speaks the Tolvic
// host's wire (hosts/tolvic/wire/tolvic_wire.h) with one host and plays through the table
// core. Seat 0 plays red, seat 1 black; a watcher views seat 0.
//
// A connection, in order:
//   host  hello {wish, table, user id, referee, name}
//   end   welcome {0, own seat, watching} (1: an unusable hello, 2: the seat is taken or the
//         table unknown; the connection then ends), reset, a player note {seat, state 3 / 4 /
//         5, name} for each player; a watcher that joins a game under way: started and the
//         game's state (ComebackState with its moves, each in its mover's orientation)
//   host  link command 11 → ready (player note, state 4); both ready → player notes (5),
//         started and a ComebackState with no moves (which starts the clients' clocks)
//   host  link command 18 {1, seat, four squares, ms} from the side to move → game event 1
//         {mover's seat, the squares in the mover's orientation, the server's own charge in
//         ms} to the opponent and the watchers, never back to the mover (the reported ms are
//         not taken)
//   host  site commands: 2 draw offer → event 2 to the opponent; 3 {1|0} its answer → event
//         3 {agree, seat} to the offerer; 17 undo request → event 17; 18 {1|0} → event 18 to
//         the requester (and to watchers when agreed); a refused or lapsed request unlocks
//         its requester with the same answer events (0), a used-up one with event 25
//         {1 draw, 2 undo}; 13 a time rule between games → event 11 to the opponent; 24 / 12
//         its answer → event 14 to all / event 12 to the proposer; 15 a referee's verdict
//   host  the game's end: site commands 4 (resign), 7 (own time up), 6 (repetition draw), 20
//         {1|2} (move limit), 23 (mated), link command 18 {4} (own king taken); 22 (the
//         opponent's move is illegal), 18 {10} and 26 {text} are data errors. A claim that
//         costs the claimer holds at once, any other one when both players make it (or the
//         core's judge says so); the second of two claims finds the game over.
//   end   the result event (4, 5, 7, 6, 20, 23, 3, or 10 {0, seat}), the game result (40
//         bytes: +1 the winner, -1 the loser), stopped, reset, the player notes (3)
// A frame the end cannot read drops its connection with a log line.
#pragma once

#include "hosts/table/protocol_end.h"

namespace tolvic::server {

// The options of every table this end makes: the Tolvic client's default time rule, three
// draw offers and three undo requests a player and game.
table::TableOptions DefaultTableOptions();

class TolvicEnd final : public table::ProtocolEnd {
 public:
  std::string_view Name() const override { return "tolvic"; }
  std::uint32_t MaxFrame() const override;
  std::unique_ptr<table::EndSession> Open(const table::EndContext& context) override;
};

}  // namespace tolvic::server

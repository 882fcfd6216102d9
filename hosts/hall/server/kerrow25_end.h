// The Kerrow25 protocol end of the table server: one session per connection speaks the game
// messages of dravo-hall or dravo-pellum (kerrow25_wire.h, by the end's build) and the host's
// own messages (hosts/hall/kerrow25/host_messages.h) with one client, and plays through the
// table core.
//
// A connection, in order:
//   client  HOST_MSG_JOIN {table, seat wish, user id, name} (join_message.h)
//   end     HOST_MSG_ROOM, HOST_MSG_ENTER for each player there, HOST_MSG_SELF {own seat, watcher}
//           (seat 1 plays red, seat 2 black; a watcher sees the table from seat 1)
//   client  HOST_MSG_READY → ready; both ready → the game starts:
//   end     GAMEBEGIN (hall: the red seat, step, game, read; pellum: the black seat, step, game)
//           hall: S_SETTIME_RED to both players; red's C_SETTIME → C_SETTIME_BLACK to both;
//           black's answer 1 → S_GAMEBEGINREAL to all. A refusal, or a C_SETTIME of zeros,
//           → S_SETTIMEDISMISS to all and the game is over.
//   client  C_PLAYCHESS from the side to move → USER_PLAYCHESS to everyone else (hall: the used
//           times and the check flag of the end's own board)
//   client  32 / 48 (draw / undo request) → the same to the opponent; its 34 / 50 agrees, 33 / 49
//           refuses, and the requester hears the answer; an agreed undo takes two half-moves
//           back: Dravo_S_HQ (hall, with the check flag) / DRAVO_MSG_UNDO to all
//   client  C_GIVEUP → the game ends; a result: GAMEEND20 then GAMEEND (hall), GAMEEND
//           (pellum): kind 0 round over (parameter the winner's seat, 0 a draw), 1 a seat
//           left, 2 a seat resigned (parameter that seat), 3 dismissed
//   end     a watcher joining a game gets GAMEINFO, then GAMEDATA in chunks of at most 50
//           moves; so does a player whose move was refused (its board is set right again)
// Every client frame must be one whole message: at most 32767 bytes, the header's size word
// equal to the frame's length, a message of the build's clients. Any other frame drops that
// connection with a log line.
#pragma once

#include <functional>

#include "hosts/hall/kerrow25/room_record.h"
#include "hosts/hall/server/kerrow25_wire.h"
#include "hosts/table/protocol_end.h"

namespace kerrow25::server {

struct EndSettings {
  Build build = Build::Hall;
  table::TableOptions options;  // of every table this end makes
  kerrow25::RoomRecord room;
  uint32_t maxTable = 9999;
  // Called for each message the end is about to send a client; it may change or add bytes
  // (the soak's malformed messages). Null: none.
  std::function<void(Bytes& message, std::vector<Bytes>& extra)> tamper;
};

// The build's tables: dravo-hall 10 minutes, 3 minutes a move, 15 read seconds (what its time
// dialog proposes), negotiated once (a refusal dismisses the game); dravo-pellum 20 minutes,
// 3 minutes a move.
EndSettings DefaultEndSettings(Build build);

class Kerrow25End final : public table::ProtocolEnd {
 public:
  explicit Kerrow25End(EndSettings settings) : m_Settings(std::move(settings)) {}
  std::string_view Name() const override { return m_Settings.build == Build::Hall ? "kerrow25-hall" : "kerrow25-pellum"; }
  std::uint32_t MaxFrame() const override { return kMaxMessage; }
  std::unique_ptr<table::EndSession> Open(const table::EndContext& context) override;
  const EndSettings& Settings() const { return m_Settings; }

 private:
  EndSettings m_Settings;
};

}  // namespace kerrow25::server

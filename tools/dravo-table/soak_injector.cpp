/*
 * Passes traffic between the transport and the table server, adds bad packets for the players and
 * keeps a tally. Client frames go through OnFrame, where a login tells which connection is red or
 * black. Server frames go through Send, which delivers them first, then lets Follow rebuild the
 * accepted moves, Count tally the requests and Inject now and then add a packet. m_Lock guards the
 * players, moves and counts, because RunSoak reads the results from outside the server's thread.
 */
#include "tools/dravo-table/soak_injector.h"

#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/server/hall_wire.h"

namespace dravo_table {

namespace {

namespace hall = kerrowv2::server;
namespace game = kerrowv2::server::game;
using Bytes = std::vector<std::uint8_t>;

// One in this many game packets to a player is followed by an injection.
constexpr std::uint32_t kEvery = 12;
constexpr std::uint32_t kUnknownType = 999;

}  // namespace

// The transport is not known yet: SetTransport has to be called before the first Send or Close.
SoakInjector::SoakInjector(table::ConnectionSink& server, std::uint32_t seed, table::LogSink log)
    : m_Server(server), m_Log(std::move(log)), m_Rng(seed) {}

// The role is noted before the server sees the login, so the server's answers already find the
// player in Send. A chair other than 0 or 1 adds no entry, and a connection without one gets no
// injections.
void SoakInjector::OnFrame(table::ConnectionId id, std::span<const std::uint8_t> frame) {
  hall::LoginReq login;
  if (hall::HallPacketType(frame) == hall::kLoginReq && hall::Decode(frame, login)) {
    std::lock_guard lock(m_Lock);
    if (login.chair == 0) m_Players[id] = table::Role::Red;
    if (login.chair == 1) m_Players[id] = table::Role::Black;
  }
  m_Server.OnFrame(id, frame);
}

void SoakInjector::OnClose(table::ConnectionId id, table::CloseReason reason) {
  {
    std::lock_guard lock(m_Lock);
    m_Players.erase(id);
  }
  m_Server.OnClose(id, reason);
}

bool SoakInjector::Send(table::ConnectionId id, std::span<const std::uint8_t> frame) {
  const bool sent = m_Transport->Send(id, frame);
  table::Role role = table::Role::Watcher;
  {
    std::lock_guard lock(m_Lock);
    const auto player = m_Players.find(id);
    if (player == m_Players.end()) return sent;
    role = player->second;
  }
  // Red's stream alone, or a move relayed to both players would be stored twice.
  if (role == table::Role::Red) Follow(frame);
  Count(frame);
  // The generator is drawn for delivered game packets alone, so other traffic does not shift the
  // seeded choices. The value returned is the real frame's, whatever happens to the injection.
  if (sent && hall::HallPacketType(frame) == hall::kGameLogic && m_Rng() % kEvery == 0) Inject(id, frame);
  return sent;
}

// The accepted moves, from red's stream: a start clears them, a 309 adds one, a 314 keeps its
// count, a 306 game over closes the game.
void SoakInjector::Follow(std::span<const std::uint8_t> frame) {
  hall::GameLogic logic;
  if (hall::HallPacketType(frame) != hall::kGameLogic || !hall::Decode(frame, logic)) return;
  std::lock_guard lock(m_Lock);
  switch (logic.subType) {
    case game::kGameStart: m_Current.clear(); break;
    case game::kMoveNotify: {
      game::MoveNotify m;
      if (game::Decode(logic.payload, m)) m_Current.push_back({m.from.column, m.from.row, m.to.column, m.to.row});
      break;
    }
    case game::kUndo: {
      // With 10 moves held and a count of 8 the last two go; a count below 0 or above the moves
      // held changes nothing.
      game::Count keep;
      if (game::Decode(logic.payload, keep) && keep.value >= 0 && static_cast<size_t>(keep.value) <= m_Current.size())
        m_Current.resize(static_cast<size_t>(keep.value));
      break;
    }
    case game::kGameOver: m_Games.push_back(m_Current); break;
    default: break;
  }
}

// Picks one of nine bad packets; those built on a game message reuse the tick and table of
// `after`, the real packet just sent. If that does not decode, nothing is sent or counted.
void SoakInjector::Inject(table::ConnectionId id, std::span<const std::uint8_t> after) {
  hall::GameLogic real;
  if (!hall::Decode(after, real)) return;
  const std::uint32_t table = real.table;
  Bytes packet;
  std::string what;
  switch (m_Rng() % 9) {
    case 0: {  // the game message cut short
      if (real.payload.empty()) return;
      // From 0 to size - 1, so at least one byte is missing.
      const size_t keep = m_Rng() % real.payload.size();
      packet = hall::Encode(hall::GameLogic{real.tick, table, real.subType, Bytes(real.payload.begin(), real.payload.begin() + static_cast<std::ptrdiff_t>(keep))});
      what = "306/" + std::to_string(real.subType) + " with " + std::to_string(keep) + " of its " +
             std::to_string(real.payload.size()) + " payload bytes";
      break;
    }
    case 1: {  // the hall packet itself cut inside its 306 header
      packet.assign(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(8 + m_Rng() % 8));
      what = "a 306 cut to " + std::to_string(packet.size()) + " bytes";
      break;
    }
    case 2:
      packet = hall::Encode(hall::GameLogic{real.tick, table, game::kSystemText,
                                            game::Encode(game::SystemText{0, std::string(4096, 'x')})});
      what = "306/321 with a 4096-byte text";
      break;
    case 3:
      packet = hall::Encode(hall::RoomChatMessageAck{2999, std::string(4096, 'y'), std::string(5000, 'z')});
      what = "136 with strings of 4096 and 5000 bytes";
      break;
    case 4:
      // The count promises 4294967295 users, but a single four-byte value follows it.
      packet = hall::HallWriter(hall::kTableUserListNot).U32(0xFFFFFFFFu).I32(2999).Take();
      what = "769 counting 0xFFFFFFFF users";
      break;
    case 5:
      packet = hall::HallWriter(hall::kUserListNot).I32(2999).Bool(true).U32(0xFFFFFFFFu).Take();
      what = "519 counting 0xFFFFFFFF properties";
      break;
    case 6:
      packet = hall::HallWriter(kUnknownType).U32(1).U32(2).Take();
      what = "a hall packet of unknown type " + std::to_string(kUnknownType);
      break;
    case 7:
      packet = hall::Encode(hall::GameLogic{real.tick, table, kUnknownType, Bytes{1, 2, 3}});
      what = "306 with unknown message " + std::to_string(kUnknownType);
      break;
    default: {  // chairs of a two-seat table are 0 and 1
      const bool seat = m_Rng() % 2 == 0;
      // Chairs 2 to 6 go into a 132, chairs -1 to -5 into a 153.
      const std::int32_t chair = seat ? static_cast<std::int32_t>(2 + m_Rng() % 5) : -static_cast<std::int32_t>(1 + m_Rng() % 5);
      packet = seat ? hall::Encode(hall::SeatUserNot{static_cast<std::int32_t>(table), chair, 0, 2999, "ghost"})
                    : hall::Encode(hall::TableSeatNot{static_cast<std::int32_t>(table), chair});
      what = std::string(seat ? "132" : "153") + " for chair " + std::to_string(chair);
      break;
    }
  }
  int number = 0;
  {
    std::lock_guard lock(m_Lock);
    number = ++m_Injections;
  }
  // Logged before sending, so a client that fails on the packet already has the cause in the log.
  // RunSoak counts these lines by their opening words.
  if (m_Log) m_Log("soak injection " + std::to_string(number) + " to connection " + std::to_string(id) + ": " + what);
  // Straight to the transport: through Send it would be counted as real traffic and could set off
  // a further injection.
  m_Transport->Send(id, packet);
}

void SoakInjector::Count(std::span<const std::uint8_t> frame) {
  hall::GameLogic logic;
  if (hall::HallPacketType(frame) != hall::kGameLogic || !hall::Decode(frame, logic)) return;
  std::lock_guard lock(m_Lock);
  switch (logic.subType) {
    case game::kDrawAsk: ++m_Requests.drawOffers; break;
    case game::kDrawRefused: ++m_Requests.drawsRefused; break;
    case game::kRepentAsk: ++m_Requests.undoAsks; break;
    case game::kRepentRefused: ++m_Requests.undosRefused; break;
    case game::kUndo: ++m_Requests.undos; break;  // to both players
    default: break;
  }
}

// A take-back is counted once per player, so 6 counted are 3 carried out.
SoakInjector::Requests SoakInjector::Carried() const {
  std::lock_guard lock(m_Lock);
  Requests r = m_Requests;
  r.undos /= 2;
  return r;
}

int SoakInjector::Injections() const {
  std::lock_guard lock(m_Lock);
  return m_Injections;
}

// A copy, without the game still running: Follow stores a game when its game over passes.
std::vector<std::vector<table::Move>> SoakInjector::Games() const {
  std::lock_guard lock(m_Lock);
  return m_Games;
}

}  // namespace dravo_table

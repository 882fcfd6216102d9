/*
 * Plays the server's half of a game at one table: each step encodes packets, injects them into the
 * simulator and, unless told otherwise, runs virtual time until the host is idle. A private board
 * follows the moves, because move messages carry cells that the script must supply itself. Moves
 * the host sends wait in the simulator's record until AnswerOwnMoves relays them. The three
 * readers of that record keep separate positions, so what one has looked at is still new to the
 * others. StartGame or ResumeGame has to come before any move, since they set the own side and the
 * board.
 */
#include "hosts/kerrowv2/sim/testing/scripted_table.h"

#include <stdexcept>

#include "hosts/kerrowv2/hall_records.h"
#include "hosts/kerrowv2/server/hall_packets.h"

namespace kerrowv2::sim::testing {

namespace server = kerrowv2::server;

namespace {

constexpr uint64_t kFrameMs = 40;

// The type is tested first, so a packet of another type is not decoded; `logic` holds a message
// only when this returns true.
bool GameMessageOf(const std::vector<uint8_t>& packet, server::GameLogic& logic) {
  return server::HallPacketType(packet) == server::kGameLogic && server::Decode(packet, logic);
}

}  // namespace

// The rank is turned round: "h2e2" becomes column 7, row 9 - 2 = 7 to column 4, row 7. Only the
// form of the text is checked, not whether the move is legal.
table::Move MoveOf(const char* text) {
  const std::string s(text);
  if (s.size() != 4 || s[0] < 'a' || s[0] > 'i' || s[2] < 'a' || s[2] > 'i' || s[1] < '0' ||
      s[1] > '9' || s[3] < '0' || s[3] > '9')
    throw std::invalid_argument("move text " + s);
  return table::Move{static_cast<uint8_t>(s[0] - 'a'), static_cast<uint8_t>(9 - (s[1] - '0')),
                     static_cast<uint8_t>(s[2] - 'a'), static_cast<uint8_t>(9 - (s[3] - '0'))};
}

game::Clocks TableClocks() { return {1200, 1200, 1200, 60, 60, 60, 30, 30, 30}; }

ScriptedTable::ScriptedTable(HostSimulator& sim, int32_t table) : m_Sim(sim), m_Table(table) {}

// Idleness is tested before the limit, so a table that comes to rest on the last frame still
// counts as settled. Time goes in whole frames: a limit of 100 runs three of them, 120 ms.
bool ScriptedTable::Settle(uint64_t limitMs) {
  for (uint64_t waited = 0; !m_Sim.Idle(); waited += kFrameMs) {
    if (waited >= limitMs) return false;
    m_Sim.Advance(kFrameMs);
  }
  return true;
}

void ScriptedTable::Send(const std::vector<uint8_t>& packet, bool settle) {
  m_Sim.Inject(packet);
  if (settle) Settle();
}

void ScriptedTable::SendGame(uint32_t subType, const game::Bytes& payload, bool settle) {
  Send(server::Encode(server::GameLogic{0, static_cast<uint32_t>(m_Table), subType, payload}),
       settle);
}

bool ScriptedTable::Open(const std::vector<Sitter>& users) {
  for (const Sitter& u : users)
    Send(server::Encode(
        server::SeatUserNot{m_Table, u.chair, u.watching ? 2 : 0, u.userId, u.name}));
  // Also false when the window came up but the table did not become idle within the default limit.
  if (m_Sim.RequestSetupGameFromNetworkThread() != 1 || m_Sim.GameWindow() == nullptr) return false;
  return Settle();
}

void ScriptedTable::StartGame(int32_t ownSide, const std::vector<int32_t>& players) {
  m_OwnSide = ownSide;
  m_SideToMove = 1;
  m_Board.Reset();
  for (int32_t user : players)
    Send(server::Encode(server::UserStateNot{user, USER_STATE_PLAYING, 0}));
  Send(server::Encode(server::UserGameStateNot{m_Table, 1, 0, 0}));
  Send(server::Encode(
      server::GameStartNot{server::kGameStart, static_cast<uint32_t>(m_Table), 0, 0}));
  game::GameStart start;
  start.firstSide = 1;
  start.ownSide = ownSide;
  start.gameTime = 1200;
  start.stepTime = 60;
  start.limitTime = 30;
  SendGame(game::kGameStart, game::Encode(start));
  SendGame(game::kTimeRule, game::EncodeTimeRule(TableClocks()));
}

void ScriptedTable::ResumeGame(int32_t ownSide, const std::vector<const char*>& plies) {
  m_OwnSide = ownSide;
  m_Board.Reset();
  game::GameState state;
  state.ownSide = ownSide;
  state.firstSide = 1;
  state.clocks = TableClocks();
  int32_t side = 1;
  for (const char* ply : plies) {
    const table::Move move = MoveOf(ply);
    game::GameStateMove entry;
    // The cells are read before the ply is applied, so each entry shows the board as it stood at
    // that ply. Sides alternate from red: after three plies `side` is 2.
    std::tie(entry.from, entry.to) = m_Board.CellsOf(move);
    entry.seconds = 5;
    state.moves.push_back(entry);
    m_Board.Apply(move);
    side = side == 1 ? 2 : 1;
  }
  m_SideToMove = side;
  Send(server::Encode(
      server::GameStartNot{server::kGameScene, static_cast<uint32_t>(m_Table), 0, 0}));
  SendGame(game::kGameState, game::Encode(state));
  SendGame(game::kTimeRule, game::EncodeTimeRule(TableClocks()));
}

void ScriptedTable::Relay(const table::Move& move, int32_t side, bool settle) {
  game::MoveNotify notify;
  // This must come before Apply, which changes the very cells the message reports.
  std::tie(notify.from, notify.to) = m_Board.CellsOf(move);
  notify.side = side;
  notify.clocks = TableClocks();
  m_Board.Apply(move);
  m_SideToMove = side == 1 ? 2 : 1;
  SendGame(game::kMoveNotify, game::Encode(notify), settle);
  SendGame(game::kTimeRule, game::EncodeTimeRule(TableClocks()), settle);
}

void ScriptedTable::OpponentMoves(const char* move, bool settle) {
  Relay(MoveOf(move), m_OwnSide == 1 ? 2 : 1, settle);
}

std::vector<game::Move> ScriptedTable::AnswerOwnMoves() {
  std::vector<game::Move> moves;
  const auto sent = m_Sim.Sent();
  // The loop ends at the packets recorded up to here; whatever the host sends in response to a
  // relay is left for the next call.
  for (; m_SentSeen < sent.size(); ++m_SentSeen) {
    server::GameLogic logic;
    game::Move move;
    if (!GameMessageOf(sent[m_SentSeen], logic) || logic.subType != game::kMove ||
        !game::Decode(logic.payload, move))
      continue;
    moves.push_back(move);
    // Only the squares are taken from the host's message; the cells sent back come from the
    // script's own board.
    Relay(table::Move{move.from.column, move.from.row, move.to.column, move.to.row}, m_OwnSide);
  }
  return moves;
}

void ScriptedTable::EndGame(int32_t result, int32_t redValue, int32_t blackValue, bool settle) {
  game::GameOver over;
  over.result = result;
  over.values[2] = redValue;
  over.values[4] = blackValue;
  SendGame(game::kGameOver, game::Encode(over), settle);
  Send(server::Encode(server::GameTableNot{server::kGameStop, static_cast<uint32_t>(m_Table)}),
       settle);
  // Zero stands for no side to move, until the next start or resume.
  m_SideToMove = 0;
}

std::vector<uint32_t> ScriptedTable::TakeSentGameMessages() {
  std::vector<uint32_t> out;
  const auto sent = m_Sim.Sent();
  for (; m_GameSeen < sent.size(); ++m_GameSeen) {
    server::GameLogic logic;
    if (GameMessageOf(sent[m_GameSeen], logic) && logic.subType != game::kMove)
      out.push_back(logic.subType);
  }
  return out;
}

std::vector<uint32_t> ScriptedTable::TakeSentHallPackets() {
  std::vector<uint32_t> out;
  const auto sent = m_Sim.Sent();
  for (; m_HallSeen < sent.size(); ++m_HallSeen) {
    const uint32_t type = server::HallPacketType(sent[m_HallSeen]);
    if (type != server::kGameLogic) out.push_back(type);
  }
  return out;
}

}  // namespace kerrowv2::sim::testing

/*
 * Follows a game from the server's packets and checks it against the client's own rules. Take
 * unpacks a packet and gives game messages to TakeGame, which keeps the turn and question flags
 * and passes moves to TakeMove and take-backs to Undo. The board, the record and the cell list
 * must stay in step, with one entry in each list per move on the board, so a start or a state
 * message resets all three together. The first failure stays in the report, and from then on Take
 * refuses each packet.
 */
#include "tools/dravo-table/kv2_game_follower.h"

#include "hosts/kerrowv2/server/hall_packets.h"
#include "kv2/client/game_messages.h"

namespace dravo_table {

namespace {

namespace hall = kerrowv2::server;
using Bytes = std::vector<std::uint8_t>;

std::string CellText(const BoardCell& c) {
  return "(" + std::to_string(c.row) + "," + std::to_string(c.column) + " side " + std::to_string(c.side) +
         " piece " + std::to_string(c.type) + ")";
}

template <typename Msg>
bool Extract(const Bytes& payload, bool (*reader)(CGameMsgBuffer&, Msg&), Msg& msg) {
  // Turns the exception for a bad payload into false. `msg` is assigned only after a full read, so
  // it is unchanged on failure; exceptions of other types pass through.
  try {
    msg = ExtractGameMessage(payload.data(), static_cast<int>(payload.size()), reader);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

}  // namespace

int Kv2GameFollower::OwnSide() const { return m_Plan.role == table::Role::Black ? SIDE_BLACK : SIDE_RED; }

// Keeps the first reason, as later ones may only follow from it. It returns false so that callers
// can fail and leave in one statement.
bool Kv2GameFollower::Fail(const std::string& why) {
  if (m_Report.failure.empty()) m_Report.failure = why;
  return false;
}

// A packet the client's readers refuse: a fault of the server, except in a soak, where the
// server sends such packets on purpose and the client must pass over them as this does.
bool Kv2GameFollower::Unreadable(const std::string& what) {
  if (m_Plan.soak > 0) return ++m_Unreadable, true;
  return Fail("unreadable " + what);
}

bool Kv2GameFollower::Take(const Bytes& packet) {
  if (!m_Report.failure.empty()) return false;
  switch (hall::HallPacketType(packet)) {
    case hall::kGameLogic: {
      hall::GameLogic logic;
      if (!hall::Decode(packet, logic)) return Unreadable("306" + AtPly());
      if (static_cast<std::int32_t>(logic.table) != m_Plan.table)
        return Fail("306/" + std::to_string(logic.subType) + " for table " + std::to_string(logic.table));
      return TakeGame(logic.subType, logic.payload);
    }
    case hall::kGameStop: m_Stopped = true; return true;
    default: return true;  // records, chat, the start notices: the host keeps them
  }
}

bool Kv2GameFollower::TakeGame(std::uint32_t subType, const Bytes& p) {
  const std::string name = "306/" + std::to_string(subType);
  switch (subType) {
    case MSG_GAME_START: {
      MsgGameStart m;
      if (!Extract(p, ReadMsgGameStart, m)) return Unreadable(name);
      // Red must move first in any game, but the own side is checked for players only, since a
      // watcher has none.
      if (m.firstSide != SIDE_RED || (IsPlayer() && m.ownSide != OwnSide()))
        return Fail("the game starts with own side " + std::to_string(m.ownSide));
      m_Board.Reset();
      m_Report.record.clear();
      m_Cells.clear();
      m_Report.gameOver = false;
      m_Started = true;
      m_Stopped = false;
      m_TurnOpen = false;
      m_DrawAsked = m_RepentAsked = false;
      m_DrawRefusals = m_RepentRefusals = m_Undos = 0;
      ++m_Games;
      // The games of a soak are taken in turn and start over at the end of the list. m_Games is
      // already raised: with two games, the third start gives (3 - 1) % 2 = 0, the first game
      // again.
      if (m_Plan.soakGames != nullptr && !m_Plan.soakGames->empty())
        m_Script = &(*m_Plan.soakGames)[static_cast<std::size_t>(m_Games - 1) % m_Plan.soakGames->size()];
      return true;
    }
    case MSG_GAME_STATE: {
      MsgGameState m;
      if (!Extract(p, ReadMsgGameState, m)) return Unreadable(name);
      m_Board.Reset();
      m_Report.record.clear();
      m_Cells.clear();
      int side = SIDE_RED;
      for (const MoveRecord& r : m.state.moves) {
        // Moves sent in a state message pass the same checks as live ones and also reach onPly.
        // Their sides are not read from the message but alternate from red, and m_Started is set
        // only once all have been accepted.
        if (!TakeMove(r.from, r.to, side)) return false;
        side = OpponentOf(side);
      }
      m_Started = true;
      ++m_Games;
      return true;
    }
    case MSG_TIME_RULE: {
      MsgTimeRule m;
      if (!Extract(p, ReadMsgTimeRule, m)) return Unreadable(name);
      // A move closes the turn and the time rule that follows it opens the next one, so the turn
      // is not open between the two messages.
      m_TurnOpen = true;
      return true;
    }
    case MSG_MOVE_NOTIFY: {
      MsgMoveNotify m;
      if (!Extract(p, ReadMsgMoveNotify, m)) return Unreadable(name + AtPly());
      m_TurnOpen = false;
      m_DrawAsked = m_RepentAsked = false;  // a move lapses a question
      return TakeMove(m.from, m.to, m.side);
    }
    case MSG_DRAW_ASK: m_DrawAsked = true; return true;
    case MSG_REPENT_ASK: m_RepentAsked = true; return true;
    case MSG_DRAW_REFUSED: ++m_DrawRefusals; return true;
    case MSG_REPENT_REFUSED: ++m_RepentRefusals; return true;
    case MSG_UNDO: {
      MsgCount m;
      if (!Extract(p, ReadMsgCount, m)) return Unreadable(name + AtPly());
      return Undo(m.count);
    }
    case MSG_GAME_OVER: {
      MsgGameOver m;
      if (!Extract(p, ReadMsgGameOver, m)) return Unreadable(name);
      m_Report.gameOver = true;
      m_TurnOpen = false;
      m_DrawAsked = m_RepentAsked = false;
      // The raw number is kept as well, because the switch below folds unlisted types into
      // NoResult.
      m_ResultType = m.resultType;
      switch (m.resultType) {
        case 1: m_Report.result = SeenResult::RedWins; break;
        case 2: m_Report.result = SeenResult::BlackWins; break;
        case 3: m_Report.result = SeenResult::Draw; break;
        case 5: m_Report.result = SeenResult::PlayerLeft; break;
        default: m_Report.result = SeenResult::NoResult; break;
      }
      return true;
    }
    default: return true;
  }
}

bool Kv2GameFollower::TakeMove(const BoardCell& from, const BoardCell& to, int side) {
  const std::size_t ply = m_Report.record.size();
  const table::Move move{static_cast<std::uint8_t>(from.column), static_cast<std::uint8_t>(from.row),
                         static_cast<std::uint8_t>(to.column), static_cast<std::uint8_t>(to.row)};
  const std::string at = " at ply " + std::to_string(ply + 1);
  // The checks run from the cheapest to the full rules, and all of them come before the record
  // changes, so a refused move leaves no entry.
  if (side != m_Board.SideToMove()) return Fail("a move of side " + std::to_string(side) + " out of turn" + at);
  if (m_Script != nullptr) {  // a known game (live play has none)
    if (ply >= m_Script->moves.size()) return Fail("a move past the end of the game" + at);
    if (!(move == m_Script->moves[ply]))
      return Fail("relayed " + table::ToString(move) + ", the game has " + m_Script->texts[ply] + at);
  }
  // Must be read before Play moves the piece. The source cell is compared whole, the target only
  // by side and piece.
  const BoardCell ownFrom = m_Board.Cell(from.row, from.column), ownTo = m_Board.Cell(to.row, to.column);
  if (!(ownFrom == from) || ownTo.side != to.side || ownTo.type != to.type)
    return Fail("the server's cells " + CellText(from) + " " + CellText(to) + " differ from the client's board " +
                CellText(ownFrom) + " " + CellText(ownTo) + at);
  const auto played = m_Board.Play(move);
  if (!played) return Fail("the client's rules refuse " + table::ToString(move) + at);
  PlyRecord r{static_cast<int>(ply + 1), move, side == SIDE_RED ? table::Side::Red : table::Side::Black,
              played->notation};
  m_Report.record.push_back(r);
  // Entry i here belongs to entry i of the record; Undo cuts both to the same length.
  m_Cells.push_back(*played);
  if (m_Plan.onPly) m_Plan.onPly(r);
  return true;
}

// `keep` is the number of moves that stay, from 0 to the length of the record. With 5 moves and
// keep 3, moves 1 to 3 are played again and 4 and 5 are dropped. In a known game the next move is
// then checked against the script's fourth move once more.
bool Kv2GameFollower::Undo(int keep) {
  if (keep < 0 || static_cast<std::size_t>(keep) > m_Report.record.size())
    return Fail("a take-back to " + std::to_string(keep) + " moves" + AtPly());
  // The board is played again up to the kept moves; the record keeps what stays.
  std::vector<PlyRecord> kept(m_Report.record.begin(), m_Report.record.begin() + keep);
  m_Board.Reset();
  for (const PlyRecord& r : kept)
    if (!m_Board.Play(r.move)) return Fail("a kept move no longer plays" + AtPly());
  m_Report.record = std::move(kept);
  m_Cells.resize(static_cast<std::size_t>(keep));
  // The turn and any open question belonged to the position taken back. The turn stays closed
  // until the next time rule.
  m_TurnOpen = false;
  m_DrawAsked = m_RepentAsked = false;
  ++m_Undos;
  return true;
}

}  // namespace dravo_table

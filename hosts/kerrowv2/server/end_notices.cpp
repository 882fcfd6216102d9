// The KerrowV2 end's session: the table core's notices out, as hall packets and game messages.
#include "hosts/kerrowv2/server/end_session.h"

namespace kerrowv2::server {

namespace {

float Seconds(std::int64_t ms) { return static_cast<float>(static_cast<double>(ms) / 1000.0); }

// The return after the switch covers a value outside the listed states and reports it like Seated.
int32_t StateCode(table::SeatState state) {
  switch (state) {
    case table::SeatState::Seated: return 3;
    case table::SeatState::Ready: return 4;
    case table::SeatState::Playing: return 5;
    case table::SeatState::Watching: return 7;
    case table::SeatState::Away: return 1;
  }
  return 3;
}

// Leaving is tested before the winner, so a result that carries both is reported as the opponent
// having left and not as a win for a colour.
int32_t ResultType(const table::GameResult& r) {
  if (r.reason == table::ResultReason::Left) return game::kResultOpponentLeft;
  if (r.winner == table::Side::Red) return game::kResultRedWins;
  if (r.winner == table::Side::Black) return game::kResultBlackWins;
  if (r.IsDraw()) return game::kResultDraw;
  return game::kResultDissolved;  // no result (a data error)
}

}  // namespace

// A player's side follows from the role. A watcher has no side, so the chair decides: 1 gives
// black, anything else red.
table::Side EndSession::OwnSide() const {
  if (m_Role == table::Role::Red || m_Role == table::Role::Black) return table::SideOf(m_Role);
  return m_Chair == 1 ? table::Side::Black : table::Side::Red;
}

int32_t EndSession::UserIdOf(table::ParticipantId who, int32_t given) const {
  // Hosts count a seat holding user id 0 or less as empty: a robot without one gets one.
  return given > 0 ? given : 900000 + static_cast<int32_t>(who);
}

// Sorts packets by stage. While joining they are stored for Login to pass on after its
// acknowledgement; before that and once gone they are dropped. At stage In, records leave at once
// and game packets wait until Enter has set m_Entered.
void EndSession::Out(Bytes packet, Kind kind) {
  switch (m_Stage) {
    case Stage::Joining: m_BeforeAck.emplace_back(std::move(packet), kind); return;
    case Stage::Login:
    case Stage::Gone: return;
    case Stage::In: break;
  }
  if (kind == Kind::Game && !m_Entered) {
    // This bounds the queue for a host that does not open its game window: the packet that finds
    // it full ends the session. The stage is Gone before Close is called, so whatever reaches Out
    // from then on is dropped.
    if (m_HeldGame.size() >= m_Settings.maxHeldPackets) {
      Log("no game window after " + std::to_string(m_HeldGame.size()) + " game packets, dropped");
      m_Stage = Stage::Gone;
      m_HeldGame.clear();
      m_Ctx.sender.Close(m_Ctx.connection);
      return;
    }
    m_HeldGame.push_back(std::move(packet));
    return;
  }
  Send(packet);
}

void EndSession::Send(const Bytes& packet) { m_Ctx.sender.Send(m_Ctx.connection, packet); }

void EndSession::SendGame(uint32_t subType, Bytes payload) {
  // A payload of exactly the limit less 20 bytes still goes out; one byte more is only logged, and
  // the client gets nothing in its place.
  if (payload.size() > kMaxHallPacket - 20)
    return Log("306/" + std::to_string(subType) + " of " + std::to_string(payload.size()) + " bytes does not fit, not sent");
  const auto tick = static_cast<uint32_t>(m_Ctx.core.Clock().NowMs());
  Out(Encode(GameLogic{tick, static_cast<uint32_t>(m_Table), subType, std::move(payload)}), Kind::Game);
}

void EndSession::SendTurn(const table::ClockSnapshot& clocks) {
  SendGame(game::kTimeRule, game::EncodeTimeRule(ClocksOf(clocks)));
}

void EndSession::SendTableValue(int32_t gameValue) {
  Out(Encode(UserGameStateNot{m_Table, gameValue, 0, 0}), Kind::Record);
}

// m_Known holds what the host was last told about each participant. A notice that changes neither
// chair nor watching sends no second seat record, only the state.
void EndSession::OnSeat(const table::SeatNotice& n) {
  const int32_t userId = UserIdOf(n.who, n.userId);
  auto known = m_Known.find(n.who);
  if (n.role == table::Role::None) {
    if (known == m_Known.end()) return;
    // The chair comes from m_Known because the role is None by now and no longer tells where the
    // person sat.
    Out(Encode(SeatUserNot{m_Table, known->second.chair, 1, userId, n.name}), Kind::Record);
    m_Known.erase(known);
    return;
  }
  const bool watching = n.role == table::Role::Watcher;
  const int32_t chair = n.role == table::Role::Black ? 1 : 0;
  if (known == m_Known.end() || known->second.chair != chair || known->second.watching != watching) {
    Out(Encode(SeatUserNot{m_Table, chair, watching ? 2 : 0, userId, n.name}), Kind::Record);
    m_Known[n.who] = Known{userId, chair, watching};
  }
  if (!watching) Out(Encode(UserStateNot{userId, StateCode(n.state), 0}), Kind::Record);
}

void EndSession::OnGameStart(const table::GameStartNotice& n) {
  // Board and move list have to be cleared together: OnUndo rebuilds the board from the list, so
  // moves left over from the last game would come back.
  m_Board.Reset();
  m_Moves.clear();
  // As a record this can leave at once, while the two game packets after it may still be waiting
  // for the game window.
  SendTableValue(1);
  Out(Encode(GameStartNot{kGameStart, static_cast<uint32_t>(m_Table), 0, 0}), Kind::Game);
  game::GameStart start;
  start.firstSide = static_cast<int32_t>(table::Side::Red);
  start.ownSide = static_cast<int32_t>(OwnSide());
  start.gameTime = Seconds(n.rule.gameMs);
  start.stepTime = Seconds(n.rule.stepMs);
  start.limitTime = Seconds(n.rule.limitMs);
  SendGame(game::kGameStart, game::Encode(start));
}

void EndSession::OnGameState(const table::GameSnapshot& s) { SendScene(s); }

// Sends the whole game so far and, in passing, rebuilds m_Board and m_Moves, so that the next
// OnMove or OnUndo starts from the position the client now shows.
void EndSession::SendScene(const table::GameSnapshot& s) {
  Out(Encode(GameStartNot{kGameScene, static_cast<uint32_t>(m_Table), 0, 0}), Kind::Game);
  game::GameState state;
  state.ownSide = static_cast<int32_t>(OwnSide());
  state.firstSide = static_cast<int32_t>(table::Side::Red);
  m_Board.Reset();
  m_Moves.clear();
  for (const table::PlayedMove& played : s.moves) {
    // Read before Apply, so the target cell still shows the piece taken. The time is cut to whole
    // seconds: 12700 ms becomes 12.
    const auto [from, to] = m_Board.CellsOf(played.move);
    state.moves.push_back({from, to, static_cast<uint32_t>(played.chargedMs / 1000)});
    m_Board.Apply(played.move);
    m_Moves.push_back(played.move);
  }
  state.clocks = ClocksOf(s.clocks);
  SendGame(game::kGameState, game::Encode(state));
  if (s.phase == table::Phase::Playing) SendTurn(s.clocks);
}

// Builds a snapshot from the table's live state, with the clocks as they stand now, for a client
// that opened its game window again. Without a running game nothing is sent.
void EndSession::Resync() {
  const table::TableState* t = m_Ctx.core.FindTable(m_Table);
  if (!t || !t->Running()) return;
  const table::GameState& g = *t->game;
  table::GameSnapshot s;
  s.start = {g.number, g.red, g.black, OwnSide(), g.rule, g.phase == table::Phase::Negotiating};
  s.moves = g.moves;
  s.clocks = g.clock.Snapshot(m_Ctx.core.Clock().NowMs());
  s.phase = g.phase;
  Log("a new game window: the game again");
  SendScene(s);
}

void EndSession::OnMove(const table::MoveNotice& n) {
  // The cells and the board must be taken in this order: after Apply the origin would read as
  // empty and the target as the mover.
  const auto [from, to] = m_Board.CellsOf(n.played.move);
  game::MoveNotify notify{from, to, static_cast<int32_t>(n.played.side), 0, ClocksOf(n.clocks)};
  m_Board.Apply(n.played.move);
  m_Moves.push_back(n.played.move);
  SendGame(game::kMoveNotify, game::Encode(notify));
}

void EndSession::OnTurn(const table::TurnNotice& n) { SendTurn(n.clocks); }

void EndSession::OnRequest(const table::RequestNotice& n) {
  if (n.kind == table::RequestKind::Draw) return SendGame(game::kDrawAsk, game::Encode(game::Count{0}));
  if (n.kind == table::RequestKind::Undo) return SendGame(game::kRepentAsk, game::Encode(game::Count{0}));
  Log(std::string(table::ToString(n.kind)) + " request not carried by this host, dropped");
}

void EndSession::OnAnswer(const table::AnswerNotice& n) {
  if (n.agreed) return;  // the game over or the undo follows
  if (n.refusal == table::Refusal::Lapsed)
    return Log(std::string(table::ToString(n.kind)) + " request lapsed: a move came first");
  // Request kinds other than draw and undo pass both tests and end without a message.
  if (n.kind == table::RequestKind::Draw) SendGame(game::kDrawRefused, {});
  if (n.kind == table::RequestKind::Undo) SendGame(game::kRepentRefused, {});
}

void EndSession::OnUndo(const table::UndoNotice& n) {
  // The list can only get shorter: with five moves, a count of 3 drops the last two, while a
  // negative count or one of 5 or more leaves it whole. The board is replayed from the rest
  // because the grid does not remember captured pieces.
  if (n.keep >= 0 && static_cast<size_t>(n.keep) < m_Moves.size()) m_Moves.resize(static_cast<size_t>(n.keep));
  m_Board.Replay(m_Moves);
  SendGame(game::kUndo, game::Encode(game::Count{n.keep}));
}

void EndSession::OnResult(const table::ResultNotice& n) {
  game::GameOver over;
  over.result = ResultType(n.result);
  // A red win puts 1 in values[2] and -1 in values[4], a black win the reverse, and a game without
  // a winner leaves both 0.
  const int red = n.result.winner == table::Side::Red ? 1 : n.result.winner == table::Side::Black ? -1 : 0;
  over.values[2] = red;
  over.values[4] = -red;
  SendGame(game::kGameOver, game::Encode(over));
  Out(Encode(GameTableNot{kGameStop, static_cast<uint32_t>(m_Table)}), Kind::Game);
  SendTableValue(0);
}

void EndSession::OnChat(const table::ChatNotice& n) {
  // With no info on the sender the user id counts as 0, and UserIdOf then makes one from the
  // participant id.
  const table::ParticipantInfo* info = m_Ctx.core.Info(n.from);
  Out(Encode(RoomChatMessageAck{UserIdOf(n.from, info ? info->userId : 0), n.name, n.text}), Kind::Record);
}

// These three notices are only logged; no packet goes out and the session's state stays as it was.
void EndSession::OnNegotiation(const table::NegotiationNotice&) { Log("time-rule phase not carried by this host"); }
void EndSession::OnTimeRule(const table::TimeRuleNotice&) { Log("time-rule change not carried by this host"); }
void EndSession::OnRuleWarning(const table::WarningNotice&) { Log("rule warning not carried by this host"); }

}  // namespace kerrowv2::server

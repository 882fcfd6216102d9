// The Kerrow25 end's session: the table core's notices out, as the host's messages and the
// build's game messages.
#include "hosts/hall/server/end_session.h"

namespace kerrow25::server {

namespace {

WireMove ToWire(const table::Move& m) { return {{m.fromCol, m.fromRow}, {m.toCol, m.toRow}}; }

}  // namespace

// Every game message in these handlers goes through here, so nothing is sent before the session
// reaches Stage::In or after it leaves it. The tamper hook may alter the message in place and add
// others, which follow it in order.
void EndSession::Send(Bytes message) {
  if (m_Stage != Stage::In) return;
  std::vector<Bytes> extra;
  if (m_Settings.tamper) m_Settings.tamper(message, extra);
  m_Ctx.sender.Send(m_Ctx.connection, message);
  for (const Bytes& e : extra) m_Ctx.sender.Send(m_Ctx.connection, e);
}

// Turns one seat notice into host messages by comparing it with m_Seated, the seats this client
// has been told about. The client's own role is announced first, then any leaving, entering or
// readiness of the player concerned.
void EndSession::OnSeat(const table::SeatNotice& n) {
  const bool player = n.role == table::Role::Red || n.role == table::Role::Black;
  const uint8_t seat = SeatOf(table::SideOf(n.role));
  if (n.who == m_Id) {
    const bool first = m_Role == table::Role::None;
    const table::Role before = m_Role;
    m_Role = n.role;
    // Sent on the first role and on each change, not on every notice. A client that is not a
    // player is given seat 1 with the second field true.
    if (first || before != n.role) SendHost(kerrow25::HostSelf{player ? seat : uint8_t{1}, !player});
  }
  auto known = m_Seated.find(n.who);
  if (!player || n.state == table::SeatState::Away) {
    if (known != m_Seated.end()) {
      SendHost(kerrow25::HostLeave{known->second});
      m_Seated.erase(known);
    }
    return;
  }
  if (known == m_Seated.end() || known->second != seat) {
    // A player who changes seats must leave the old one before entering the new one.
    if (known != m_Seated.end()) SendHost(kerrow25::HostLeave{known->second});
    GameUserData user;
    user.SetUserName(n.name.c_str());
    // Players without a positive user id get one derived from their connection: who = 7 becomes
    // 900007.
    user.m_UserId = static_cast<uint32_t>(n.userId > 0 ? n.userId : 900000 + static_cast<int32_t>(n.who));
    user.m_Score = m_Score[seat - 1];
    user.m_Ready = n.state == table::SeatState::Ready ? 1 : 0;
    SendHost(kerrow25::HostEnter{seat, user});
    m_Seated[n.who] = seat;
    return;
  }
  SendHost(kerrow25::HostReady{seat, n.state == table::SeatState::Ready});
}

// The board and move list restart together, since later checks read one and snapshots send the
// other. Pellum gets a single begin message; the other build gets a second one, held back while
// the time rule is still being negotiated and sent by OnNegotiation once it is settled.
void EndSession::OnGameStart(const table::GameStartNotice& n) {
  m_Board.Reset();
  m_Moves.clear();
  const table::TimeRule& r = n.rule;
  if (m_Build == Build::Pellum) {
    Send(GameBegin(m_Build, 2, Seconds(r.stepMs), Seconds(r.gameMs), 0));
    return;
  }
  Send(GameBegin(m_Build, 1, Seconds(r.stepMs), Seconds(r.gameMs), Seconds(r.limitMs)));
  if (!n.negotiating) Send(GameBeginReal(1, Seconds(r.stepMs), Seconds(r.gameMs), Seconds(r.limitMs)));
}

void EndSession::OnNegotiation(const table::NegotiationNotice& n) {
  if (m_Build != Build::Hall) return;
  const table::TimeRule& r = n.rule;
  switch (n.stage) {
    case table::NegotiationStage::RedProposes:
      // SetTime takes game time before step time, the reverse of GameBeginReal. Proposals and
      // answers go to players only.
      if (IsPlayer()) Send(SetTime(sub::S_SETTIME_RED, Seconds(r.gameMs), Seconds(r.stepMs), Seconds(r.limitMs)));
      return;
    case table::NegotiationStage::BlackAnswers:
      if (IsPlayer()) Send(SetTime(sub::C_SETTIME_BLACK, Seconds(r.gameMs), Seconds(r.stepMs), Seconds(r.limitMs)));
      return;
    case table::NegotiationStage::Settled:
      m_Board.Reset();
      m_Moves.clear();
      Send(GameBeginReal(1, Seconds(r.stepMs), Seconds(r.gameMs), Seconds(r.limitMs)));
      return;
    case table::NegotiationStage::Dismissed:
      Send(Empty(m_Build, sub::S_SETTIMEDISMISS));
      return;
  }
}

void EndSession::OnMove(const table::MoveNotice& n) {
  // Recorded even when this client made the move, so that the board and m_Moves stay complete for
  // the next check test or snapshot.
  m_Board.Apply(n.played.move);
  m_Moves.push_back(ToWire(n.played.move));
  if (n.mover == m_Id) return;  // the mover's client made it already
  // The side that did not move is the one that may now be in check.
  const bool check = m_Board.InCheck(table::Opponent(n.played.side));
  Send(PlayChess(m_Build, ToWire(n.played.move), Seconds(n.clocks.red.usedMs), Seconds(n.clocks.black.usedMs), check));
}

void EndSession::OnRequest(const table::RequestNotice& n) {
  switch (n.kind) {
    case table::RequestKind::Draw: Send(Empty(m_Build, sub::DRAW_REQUEST)); return;
    case table::RequestKind::Undo: Send(Empty(m_Build, sub::UNDO_REQUEST)); return;
    case table::RequestKind::SeatChange: Send(Empty(m_Build, sub::USER_CHANGESEAT)); return;
    case table::RequestKind::TimeRule: return;  // the negotiation's own messages
  }
}

// The requester hears the answer, or why its request went nowhere (a lapsed undo request
// too: the client waits for one before it takes clicks again).
void EndSession::OnAnswer(const table::AnswerNotice& n) {
  switch (n.kind) {
    // The answer ids follow the request id, +1 for a refusal and +2 for an agreement, the same
    // layout UserRequestMsg_Client reads.
    case table::RequestKind::Draw: Send(Empty(m_Build, sub::DRAW_REQUEST + (n.agreed ? 2 : 1))); return;
    case table::RequestKind::Undo: Send(Empty(m_Build, sub::UNDO_REQUEST + (n.agreed ? 2 : 1))); return;
    case table::RequestKind::SeatChange:
      Send(Empty(m_Build, n.agreed ? sub::USER_AGR_CHANGESEAT : sub::USER_NOT_CHANGESEAT));
      return;
    case table::RequestKind::TimeRule: return;
  }
}

void EndSession::OnUndo(const table::UndoNotice& n) {
  m_Board.TakeBack(n.pliesTaken);
  // A negative keep is raised to 0, as the cast would otherwise turn it into a huge size.
  m_Moves.resize(static_cast<size_t>(std::max(n.keep, 0)));
  if (n.pliesTaken != 2) {
    // The clients take back two half-moves: any other count sets them right again.
    Resync();
    return;
  }
  // The position is already taken back here, so the check flag describes the side now to move.
  Send(Undo(m_Build, m_Board.InCheck(n.clocks.toMove)));
}

void EndSession::OnRuleWarning(const table::WarningNotice& n) {
  if (m_Build == Build::Hall) Send(LongTimeDoIt(static_cast<uint32_t>(n.warning)));
}

// By default kind is 0 and param is the winner's seat. For a resignation or a departure, param is
// instead the seat of the side that did it. Scores move before the message is built, so it carries
// the new totals.
void EndSession::OnResult(const table::ResultNotice& n) {
  const table::GameResult& r = n.result;
  uint8_t kind = 0, param = SeatOf(r.winner);
  switch (r.reason) {
    case table::ResultReason::Resignation: kind = 2, param = SeatOf(r.bySide); break;
    case table::ResultReason::Left: kind = 1, param = SeatOf(r.bySide); break;
    case table::ResultReason::Dismissed: kind = 3, param = 0; break;
    default: break;
  }
  if (r.winner != table::Side::None) {
    // The winner gains 10 and the loser drops 10; a result without a winner changes neither.
    m_Score[SeatOf(r.winner) - 1] += 10;
    m_Score[SeatOf(table::Opponent(r.winner)) - 1] -= 10;
  }
  // A negative score travels as its 32-bit two's complement: -10 is sent as 0xFFFFFFF6.
  const auto v1 = static_cast<uint32_t>(m_Score[0]), v2 = static_cast<uint32_t>(m_Score[1]);
  if (m_Build == Build::Hall) {
    // A dismissed negotiation said so already (S_SETTIMEDISMISS).
    if (r.reason == table::ResultReason::Dismissed) return;
    ScoreRecord record;
    record.score[0] = v1, record.score[1] = v2;
    Send(GameEnd20(param, kind, record));
  }
  Send(GameEnd(m_Build, param, kind, v1, v2));
}

void EndSession::OnChat(const table::ChatNotice& n) {
  uint8_t seat = 0;
  // A sender with no known seat, such as a spectator, is shown as seat 0.
  if (auto it = m_Seated.find(n.from); it != m_Seated.end()) seat = it->second;
  const std::string text = n.text.substr(0, kerrow25::kHostChatMax);
  if (!text.empty()) SendHost(kerrow25::HostChat{seat, text});
}

// The refusal is only logged; this handler sends the client nothing.
void EndSession::OnRefused(std::string_view what, table::Refusal why) {
  Log("refused: " + std::string(what) + " (" + std::string(table::ToString(why)) + ")");
}

// m_Moves must be rebuilt before SendSnapshot, which takes the moves from there and not from the
// snapshot.
void EndSession::OnGameState(const table::GameSnapshot& s) {
  m_Board.Reset();
  m_Moves.clear();
  for (const table::PlayedMove& m : s.moves) {
    m_Board.Apply(m.move);
    m_Moves.push_back(ToWire(m.move));
  }
  SendSnapshot(s);
}

// GAMEINFO, then the moves so far in chunks of GAMEDATA: the client rebuilds the game.
void EndSession::SendSnapshot(const table::GameSnapshot& s) {
  GameInfo info;
  const table::TimeRule& r = s.start.rule;
  info.step = Seconds(r.stepMs), info.game = Seconds(r.gameMs), info.read = Seconds(r.limitMs);
  if (m_Build == Build::Hall) {
    info.seat = 1;
    info.redUsed = Seconds(s.clocks.red.usedMs), info.blackUsed = Seconds(s.clocks.black.usedMs);
    info.spent = Seconds(s.clocks.turnElapsedMs);
    info.sideToMove = s.clocks.toMove == table::Side::Black ? 1 : 0;
    info.negoState = s.phase == table::Phase::Negotiating ? 0 : 4;
  } else {
    info.seat = 2;
    // For this build the arrays hold Red at index 1 and Black at index 0, and carry time left
    // where the Hall build carries time used.
    info.stepLeft[1] = Seconds(s.clocks.red.stepLeftMs), info.gameLeft[1] = Seconds(s.clocks.red.gameLeftMs);
    info.stepLeft[0] = Seconds(s.clocks.black.stepLeftMs), info.gameLeft[0] = Seconds(s.clocks.black.gameLeftMs);
  }
  Send(EncodeGameInfo(m_Build, info));
  for (Bytes& chunk : GameData(m_Build, m_Moves)) Send(std::move(chunk));
}

// Rebuilds this session's board and moves from the table core, then sends the client the whole
// game again. It does nothing when the table is gone or no game is running.
void EndSession::Resync() {
  const table::TableState* t = m_Ctx.core.FindTable(m_Table);
  if (!t || !t->Running()) return;
  // Only the rule, phase and clocks are filled, as SendSnapshot reads nothing else from it.
  table::GameSnapshot s;
  s.start.rule = t->game->rule;
  s.phase = t->game->phase;
  s.clocks = t->game->clock.Snapshot(m_Ctx.core.Clock().NowMs());
  m_Board.Reset();
  m_Moves.clear();
  for (const table::PlayedMove& m : t->game->moves) {
    m_Board.Apply(m.move);
    m_Moves.push_back(ToWire(m.move));
  }
  Log("the client's board is set right again (" + std::to_string(m_Moves.size()) + " moves)");
  SendSnapshot(s);
}

}  // namespace kerrow25::server

// The Tolvic end's session: the table core's notices out, as the host's down messages and
// the client's game events.
#include <algorithm>

#include "hosts/tolvic/seam/comeback_state.h"
#include "hosts/tolvic/seam/game_ids.h"
#include "hosts/tolvic/seam/host_objects.h"
#include "hosts/tolvic/server/end_session.h"

namespace tolvic::server {

namespace {

// Clamps before narrowing: a clock that has run to -5 is sent as 0, where a bare cast would give
// 4294967291. Values above 32 bits stay at the maximum, about 49.7 days.
uint32_t Ms(std::int64_t ms) {
  return static_cast<uint32_t>(std::clamp<std::int64_t>(ms, 0, 0xFFFFFFFFll));
}

// The leading 16 is the record's own size in bytes. The rule's limitMs travels as the byoyomi
// field.
TimeLimits LimitsOf(const table::TimeRule& rule) {
  return {16, Ms(rule.gameMs), Ms(rule.stepMs), Ms(rule.limitMs)};
}

// Any state other than Ready and Playing is reported as seated.
uint8_t StateOf(table::SeatState state) {
  switch (state) {
    case table::SeatState::Ready: return kStateReady;
    case table::SeatState::Playing: return kStatePlaying;
    default: return kStateSeated;
  }
}

// A move as its mover sends and sees it: black's squares are the board turned round.
RemoteMove AsMoverSees(const table::PlayedMove& played, uint8_t seat) {
  // Red's squares go out as the core holds them; just black's are turned. The same rule serves
  // single moves and the move list of a comeback.
  const table::Move m =
      played.side == table::Side::Black ? table::Mirrored(played.move) : played.move;
  return {seat, m.fromCol, m.fromRow, m.toCol, m.toRow};
}

}  // namespace

// The common exit for the messages of these notice handlers, so the stage is tested in one place.
// While the session is Joining, messages are kept in order in m_Held, not yet written to bytes; in
// stage In they are sent at once; in any other stage they are dropped.
void EndSession::Out(const wire::Down& down) {
  if (m_Stage == Stage::Joining) {
    m_Held.push_back(down);
    return;
  }
  if (m_Stage != Stage::In) return;
  const std::vector<uint8_t> bytes = wire::Write(down);
  m_Ctx.sender.Send(m_Ctx.connection, bytes);
}

void EndSession::Event(int type, std::vector<uint8_t> payload) {
  Out(wire::EventMessage(type, std::move(payload)));
}

// Keeps m_Players as the list of who sits where. A notice with a red or black role records the
// seat and announces the player; with another role it announces a departure, but just for someone
// recorded earlier. A watcher who never sat causes no message.
void EndSession::OnSeat(const table::SeatNotice& n) {
  // Updated ahead of everything else, since OnUndo and ResultEvent decide by m_Role what this
  // client is told.
  if (n.who == m_Id) m_Role = n.role;
  if (n.role == table::Role::Red || n.role == table::Role::Black) {
    const uint8_t seat = SeatOf(table::SideOf(n.role));
    m_Players[n.who] = seat;
    wire::PlayerNote note;
    note.seat = seat;
    note.state = StateOf(n.state);
    // Info may give null; the player then goes out without referee rights.
    const table::ParticipantInfo* info = m_Ctx.core.Info(n.who);
    note.rights = info && info->referee ? kRightReferee : 0;
    note.name = n.name.substr(0, wire::kMaxName);
    Out(wire::PlayerMessage(note));
    return;
  }
  auto known = m_Players.find(n.who);
  if (known != m_Players.end()) {
    // The new role no longer names a side, so the seat comes from the map and has to be read
    // before the entry is erased.
    Out(wire::PlayerLeftMessage(known->second));
    m_Players.erase(known);
  }
}

// Sends the whole game as one record: clocks, rule, and the moves so far. Game start, a game in
// progress and some take-backs share it. Index 0 of usedTime is red, in line with redSeat 0.
void EndSession::SendComeback(const table::ClockSnapshot& clocks,
                              const std::vector<table::PlayedMove>& moves,
                              const table::TimeRule& rule) {
  ComebackState state;
  state.redSeat = 0;
  state.usedTime[0] = Ms(clocks.red.usedMs);
  state.usedTime[1] = Ms(clocks.black.usedMs);
  // With no side to move, red's clock is used.
  const table::SideClock& toMove = clocks.Of(clocks.toMove == table::Side::None ? table::Side::Red
                                                                                : clocks.toMove);
  // The step clock counts while game time is left, or when the rule has no game time at all;
  // otherwise the limit clock does. With gameMs 900000 and nothing left, limitLeftMs is sent; with
  // gameMs 0, stepLeftMs is.
  state.stepLeft = Ms(toMove.gameLeftMs > 0 || rule.gameMs == 0 ? toMove.stepLeftMs
                                                                : toMove.limitLeftMs);
  state.limits = LimitsOf(rule);
  // Each move is in its own mover's view, so a list of alternating moves changes orientation from
  // one entry to the next.
  for (const table::PlayedMove& m : moves) state.moves.push_back(AsMoverSees(m, SeatOf(m.side)));
  // The session's table is looked up for the swap option alone; if it is not found, 0 is sent.
  const table::TableState* t = m_Ctx.core.FindTable(m_Ctx.core.TableOf(m_Id));
  state.sidesSwap = t && t->options.swapSidesEachGame ? 1 : 0;
  Out(wire::RecordMessage(wire::DownType::kComeback, WriteComebackState(state)));
}

void EndSession::OnGameStart(const table::GameStartNotice& n) {
  Out(wire::Notice(wire::DownType::kStarted));
  // The clients' clocks start with the game's state: no moves, a full step each.
  table::ClockSnapshot clocks;
  clocks.rule = n.rule;
  clocks.toMove = table::Side::Red;
  // Game time left equals the rule's, so SendComeback picks the step clock both for a positive
  // gameMs and for 0; limitLeftMs need not be set.
  clocks.red.gameLeftMs = clocks.black.gameLeftMs = n.rule.gameMs;
  clocks.red.stepLeftMs = clocks.black.stepLeftMs = n.rule.stepMs;
  SendComeback(clocks, {}, n.rule);
}

// Sends the same two messages as a fresh start, in the same order, but with the real clocks and
// moves.
void EndSession::OnGameState(const table::GameSnapshot& s) {
  Out(wire::Notice(wire::DownType::kStarted));
  SendComeback(s.clocks, s.moves, s.start.rule);
}

void EndSession::OnMove(const table::MoveNotice& n) {
  if (n.mover == m_Id) return;  // the mover's own board has it
  std::vector<uint8_t> payload;
  AppendRemoteMove(payload, AsMoverSees(n.played, SeatOf(n.played.side)));
  // The time must follow the five move bytes, which makes the 9 bytes of event 1.
  AppendU32(payload, Ms(n.played.chargedMs));
  Event(kEventRemoteMove, payload);
}

void EndSession::OnRequest(const table::RequestNotice& n) {
  const uint8_t from = SeatOf(n.fromSide);
  switch (n.kind) {
    case table::RequestKind::Draw: return Event(kEventDrawOffered, {from});
    case table::RequestKind::Undo: return Event(kEventUndoRequested, {from});
    case table::RequestKind::TimeRule: {
      const table::TimeRuleProposal& p = n.args.proposal;
      // A proposal that leaves keepSides open is sent as 1, keep sides.
      const RuleProposal proposal{LimitsOf(p.rule), p.proposerSide == table::Side::Black ? 1u : 0u,
                                  p.keepSides.value_or(true) ? 1u : 0u};
      return Event(kEventRuleProposal, WriteRuleProposal(proposal));
    }
    case table::RequestKind::SeatChange: return;
  }
}

void EndSession::OnAnswer(const table::AnswerNotice& n) {
  // Agreement comes first, then the seat of the side that answered; draw and undo share this
  // layout.
  const std::vector<uint8_t> answer = {static_cast<uint8_t>(n.agreed ? 1 : 0), SeatOf(n.bySide)};
  switch (n.kind) {
    case table::RequestKind::Draw: return Event(kEventDrawAnswer, answer);
    case table::RequestKind::Undo: return Event(kEventUndoAnswer, answer);
    case table::RequestKind::TimeRule:
      // An agreed time rule sends nothing here; the limits themselves are sent by OnTimeRule.
      if (!n.agreed) Event(kEventRulesRefused);
      return;
    case table::RequestKind::SeatChange: return;
  }
}

void EndSession::OnUndo(const table::UndoNotice& n) {
  if (m_Role != table::Role::Watcher) return;  // the players' boards took back themselves
  // Exactly two plies go out as one short event. A take-back of one ply, for example, falls
  // through to the full rebuild.
  if (n.pliesTaken == 2) return Event(kEventUndoAnswer, {1, SeatOf(n.requesterSide)});
  // Any other take-back: the watcher's board is rebuilt from the game as it now stands.
  const table::TableState* t = m_Ctx.core.FindTable(m_Ctx.core.TableOf(m_Id));
  // Without a table or a running game there is nothing to rebuild from, and no message is sent.
  if (!t || !t->game) return;
  SendComeback(n.clocks, t->game->moves, t->game->rule);
}

void EndSession::OnTimeRule(const table::TimeRuleNotice& n) {
  std::vector<uint8_t> limits;
  AppendTimeLimits(limits, LimitsOf(n.rule));
  Event(kEventTimeLimits, limits);
}

// Tells the client why the game ended; the score follows separately from OnResult. For
// resignation, time, mate and rule violation the byte is the seat of r.bySide.
void EndSession::ResultEvent(const table::GameResult& r) {
  const uint8_t by = SeatOf(r.bySide);
  switch (r.reason) {
    case table::ResultReason::Resignation: return Event(kEventResigned, {by});
    case table::ResultReason::Time: return Event(kEventTimeoutLoss, {by});
    case table::ResultReason::Mate: return Event(kEventMate, {by});
    case table::ResultReason::RuleViolation: return Event(kEventPerpetualCheckLoss, {by});
    case table::ResultReason::RepetitionDraw: return Event(kEventRepetitionDraw);
    case table::ResultReason::MoveLimitDraw:
      // Which limit was reached is taken from the session's m_LimitClaim, cut to one byte.
      return Event(kEventMoveLimitDraw, {static_cast<uint8_t>(m_LimitClaim)});
    case table::ResultReason::AgreedDraw:
      // The offerer heard the answer, the one who agreed said it: the watchers hear it now.
      if (m_Role == table::Role::Watcher) Event(kEventDrawAnswer, {1, static_cast<uint8_t>(1 - by)});
      return;
    case table::ResultReason::IllegalMove:
    // The leading 0 fills a byte the client does not read; the seat has to be second.
    case table::ResultReason::DataError: return Event(kEventDataError, {0, by});
    case table::ResultReason::Left:
    case table::ResultReason::Dismissed:
    // These endings have no event of their own, so the client gets just the messages OnResult
    // sends after this call.
    case table::ResultReason::Referee: return;
  }
}

// The order is fixed: reason, score, stopped, reset. The last three go out for each result, even
// when ResultEvent sent nothing.
void EndSession::OnResult(const table::ResultNotice& n) {
  ResultEvent(n.result);
  GameResult result{};
  // Red's score is 1, -1 or 0 and black's is its negative: a black win gives -1 and 1, a draw 0
  // and 0. The other fields stay 0, so the level-difference note does not apply.
  const int red = n.result.winner == table::Side::Red ? 1 : n.result.winner == table::Side::Black ? -1 : 0;
  result.seats[0].score = red;
  result.seats[1].score = -red;
  Out(wire::RecordMessage(wire::DownType::kGameOver, WriteGameResult(result)));
  Out(wire::Notice(wire::DownType::kStopped));
  Out(wire::Notice(wire::DownType::kReset));
}

}  // namespace tolvic::server

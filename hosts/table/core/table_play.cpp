// Moves, their clocks and time-outs, resignation, rule claims, rule warnings and verdicts.
#include <algorithm>

#include "hosts/table/core/table_core.h"

namespace table {

namespace {

int ClaimIndex(ClaimKind kind) { return static_cast<int>(kind); }
// Red is 1 and black 2, so a claim made by both sides adds up to 3, which Claim tests for.
int SideBit(Side side) { return side == Side::Red ? 1 : side == Side::Black ? 2 : 0; }

bool IsDrawClaim(ClaimKind kind) {
  return kind == ClaimKind::RepetitionDraw || kind == ClaimKind::MoveLimitDraw;
}

ResultReason ReasonOf(ClaimKind kind) {
  switch (kind) {
    case ClaimKind::Mated: return ResultReason::Mate;
    case ClaimKind::OwnTimeUp: return ResultReason::Time;
    case ClaimKind::RepetitionDraw: return ResultReason::RepetitionDraw;
    case ClaimKind::MoveLimitDraw: return ResultReason::MoveLimitDraw;
    case ClaimKind::IllegalMove: return ResultReason::IllegalMove;
    case ClaimKind::DataError: return ResultReason::DataError;
  }
  return ResultReason::DataError;
}

}  // namespace

// The checks go from table to seat to game to turn, and a refusal before the clock is read changes
// nothing. Once a move is taken, the clock is charged, the move stored and the notices queued, and
// one Flush at the end sends them.
Refusal TableCore::PlayMove(ParticipantId who, const Move& move) {
  TableState* t = TableFor(who);
  const Side side = SideOf(RoleOf(who));
  if (!t) return Refuse(who, "move " + ToString(move), Refusal::NotAllowed);
  if (side == Side::None) return Refuse(who, "move " + ToString(move) + " from a watcher", Refusal::NotAPlayer);
  if (!t->Running()) return Refuse(who, "move " + ToString(move), Refusal::NoGame);
  GameState& g = *t->game;
  if (g.phase != Phase::Playing) return Refuse(who, "move " + ToString(move), Refusal::NotAllowed);
  if (g.ToMove() != side) return Refuse(who, "move " + ToString(move) + " out of turn", Refusal::NotYourTurn);
  if (!move.OnBoard()) return Refuse(who, "move off the board", Refusal::BadArgument);
  MoveJudgement judged;
  if (m_Judge) {
    judged = m_Judge->JudgeMove(ViewOf(g), move);
    // Only a stated false refuses the move; without a judge it is not tested.
    if (judged.legal == false) return Refuse(who, "illegal move " + ToString(move), Refusal::NotAllowed);
  }
  const std::int64_t now = m_Clock.NowMs();
  const std::int64_t measured = std::max<std::int64_t>(0, now - g.clock.TurnStartMs());
  const std::int64_t allowance = g.clock.Allowance(side);
  const std::int64_t cost = m_Clock.MoveCost(measured);
  // Two limits apply: the measured time must not exceed the step allowance, and the clock must
  // accept the cost. With an allowance of 60000, a move after 60001 ms loses and one after 60000
  // goes on to the charge. The late move is not stored.
  if ((allowance != kNoDeadline && measured > allowance) || !g.clock.ChargeMove(side, cost)) {
    EndGame(*t, {ResultReason::Time, Opponent(side), side});
    Flush();
    return Refusal::NoGame;
  }
  LapseRequest(*t);
  // Claims speak of one position, so a claim by one side before this move must not pair with the
  // other side's claim after it.
  g.claimedBy.fill(0);
  PlayedMove played{move, side, cost, judged.givesCheck, judged.captures};
  g.moves.push_back(played);
  g.clock.BeginTurn(Opponent(side), now);
  // The ply number is the count after the move was added, so the first move is ply 1, and the
  // clocks already show its charge. The lambda below copies the notice because it may run after
  // this local is gone.
  const MoveNotice n{static_cast<int>(g.moves.size()), who, played, g.clock.Snapshot(now)};
  SendAll(*t, [n](Participant& p, ParticipantId) { p.OnMove(n); });
  // A warned move stays played but the turn is not announced: until the mover answers, PlayMove
  // refuses moves and Tick skips this table's deadline.
  if (judged.warning) {
    g.phase = Phase::RuleWarningPending;
    g.warning = judged.warning;
    const WarningNotice w{*judged.warning, n.ply};
    Send(who, [w](Participant& p) { p.OnRuleWarning(w); });
  } else {
    const TurnNotice turn{Opponent(side), n.clocks};
    SendAll(*t, [turn](Participant& p, ParticipantId) { p.OnTurn(turn); });
  }
  Flush();
  return Refusal::None;
}

void TableCore::LapseRequest(TableState& t) {
  if (!t.request) return;
  // A copy, since the reset below destroys the request and its sender still has to be told.
  const PendingRequest r = *t.request;
  if (r.kind != RequestKind::Draw && r.kind != RequestKind::Undo) return;
  t.request.reset();
  const AnswerNotice a{r.kind, false, Refusal::Lapsed, r.to, SideOf(RoleOf(r.to))};
  Send(r.from, [a](Participant& p) { p.OnAnswer(a); });
}

void TableCore::TakeBack(TableState& t, int plies, ParticipantId requester) {
  GameState& g = *t.game;
  plies = std::clamp(plies, 0, static_cast<int>(g.moves.size()));
  if (plies == 0) return;
  // The side of the earliest ply taken back is the one to move again, and it must be read before
  // the list shrinks. With 3 plies and 2 taken back this is the second ply, so black.
  const Side toMove = g.moves[g.moves.size() - plies].side;
  g.moves.resize(g.moves.size() - plies);
  g.claimedBy.fill(0);
  const std::int64_t now = m_Clock.NowMs();
  g.clock.BeginTurn(toMove, now);
  const UndoNotice u{plies, static_cast<int>(g.moves.size()), requester, SideOf(RoleOf(requester)),
                     g.clock.Snapshot(now)};
  SendAll(t, [u](Participant& p, ParticipantId) { p.OnUndo(u); });
  const TurnNotice turn{toMove, u.clocks};
  SendAll(t, [turn](Participant& p, ParticipantId) { p.OnTurn(turn); });
}

Refusal TableCore::Resign(ParticipantId who) {
  TableState* t = TableFor(who);
  const Side side = SideOf(RoleOf(who));
  if (!t || side == Side::None) return Refuse(who, "resignation", Refusal::NotAPlayer);
  if (!t->Running()) return Refuse(who, "resignation", Refusal::NoGame);
  EndGame(*t, {ResultReason::Resignation, Opponent(side), side});
  Flush();
  return Refusal::None;
}

Refusal TableCore::Claim(ParticipantId who, const RuleClaim& claim) {
  TableState* t = TableFor(who);
  const Side side = SideOf(RoleOf(who));
  const std::string what = "claim " + std::string(ToString(claim.kind));
  if (!t || side == Side::None) return Refuse(who, what, Refusal::NotAPlayer);
  if (!t->Running() || t->game->phase == Phase::Negotiating) return Refuse(who, what, Refusal::NoGame);
  GameState& g = *t->game;
  const Side toMove = g.ToMove();
  // The result the claim asks for, and whether it costs the claimer.
  GameResult result{ReasonOf(claim.kind), Side::None, side};
  bool concedes = false;
  switch (claim.kind) {
    // Mate concerns the side to move, whoever claims it. With black to move, black's claim is a
    // concession and ends the game; red's waits for black or for the judge.
    case ClaimKind::Mated:
      result.winner = Opponent(toMove);
      result.bySide = toMove;
      concedes = side == toMove;
      break;
    case ClaimKind::OwnTimeUp:
      result.winner = Opponent(side);
      concedes = true;
      break;
    case ClaimKind::IllegalMove:
      result.winner = side;
      result.bySide = Opponent(side);
      break;
    case ClaimKind::DataError:
      concedes = true;  // ends the game without a winner
      break;
    default:
      break;
  }
  int& claimed = g.claimedBy[ClaimIndex(claim.kind)];
  claimed |= SideBit(side);
  // A concession holds at once. Mate and draws also hold when both bits are set; other claims need
  // the judge or the fallback below.
  bool holds = concedes || (claimed == 3 && (claim.kind == ClaimKind::Mated || IsDrawClaim(claim.kind)));
  if (!holds && m_Judge) {
    const std::optional<bool> verdict = m_Judge->JudgeClaim(ViewOf(g), claim, side);
    // The verdict has three values: false refuses, true ends the game, and no value leaves the
    // claim undecided.
    if (verdict == false) return Refuse(who, what, Refusal::NotAllowed);
    holds = verdict == true;
  }
  if (!holds && claim.kind == ClaimKind::IllegalMove) {
    // Nobody can tell: the boards disagree, so the game cannot go on, and nobody wins it.
    result = {ResultReason::DataError, Side::None, side};
    holds = true;
  }
  if (!holds) {
    Log("participant " + std::to_string(who) + ": " + what + " held until the opponent claims it too");
    return Refusal::None;
  }
  EndGame(*t, result);
  Flush();
  return Refusal::None;
}

Refusal TableCore::AnswerWarning(ParticipantId who, bool insist) {
  TableState* t = TableFor(who);
  if (!t || !t->Running() || t->game->phase != Phase::RuleWarningPending)
    return Refuse(who, "warning answer", Refusal::NothingPending);
  GameState& g = *t->game;
  const Side side = SideOf(RoleOf(who));
  if (g.moves.empty() || g.moves.back().side != side) return Refuse(who, "warning answer", Refusal::NotAllowed);
  // The pause ends before either outcome is carried out, since after a take-back PlayMove needs
  // the Playing phase.
  g.phase = Phase::Playing;
  g.warning.reset();
  if (insist) EndGame(*t, {ResultReason::RuleViolation, Opponent(side), side});
  else TakeBack(*t, 1, who);
  Flush();
  return Refusal::None;
}

Refusal TableCore::Verdict(ParticipantId who, Side winner) {
  TableState* t = TableFor(who);
  const ParticipantInfo* info = Info(who);
  if (!t || RoleOf(who) != Role::Watcher || !info || !info->referee)
    return Refuse(who, "verdict", Refusal::NotAllowed);
  if (!t->Running()) return Refuse(who, "verdict", Refusal::NoGame);
  EndGame(*t, {ResultReason::Referee, winner, Side::None});
  Flush();
  return Refusal::None;
}

void TableCore::Tick() {
  const std::int64_t now = m_Clock.NowMs();
  // Notices of games ended here wait until after the loop, so a participant's reaction does not
  // change the tables while they are being walked.
  for (auto& [id, t] : m_Tables) {
    if (!t.Running() || t.game->phase != Phase::Playing) continue;
    const std::int64_t deadline = t.game->clock.Deadline();
    if (deadline != kNoDeadline && now > deadline) {
      const Side side = t.game->ToMove();
      EndGame(t, {ResultReason::Time, Opponent(side), side});
    }
  }
  TickRobots();
  Flush();
}

std::int64_t TableCore::NextDeadlineMs() const {
  // Stays kNoDeadline when no game is being played. Using it with min relies on it being larger
  // than a real deadline.
  std::int64_t next = kNoDeadline;
  for (const auto& [id, t] : m_Tables)
    if (t.Running() && t.game->phase == Phase::Playing) next = std::min(next, t.game->clock.Deadline());
  return next;
}

}  // namespace table

// Requests and their answers: draw, undo, seat change, time rules (between games, and the
// time-rule phase at the start of a game).
#include "hosts/table/core/table_core.h"

#include <algorithm>

namespace table {

namespace {

constexpr int kMaxNegotiationRounds = 5;  // refusals before the game is dismissed

bool CanCarry(const Capabilities& caps, RequestKind kind) {
  switch (kind) {
    case RequestKind::Draw: return caps.draw;
    case RequestKind::Undo: return caps.undo;
    case RequestKind::SeatChange: return caps.seatChange;
    case RequestKind::TimeRule: return caps.timeRuleRequest;
  }
  return false;
}

bool ValidRule(const TimeRule& r) { return r.gameMs >= 0 && r.stepMs >= 0 && r.limitMs >= 0; }

}  // namespace

// During the opening time-rule phase a time-rule request takes its own path, which flushes its
// notices itself. Other requests go through TakeRequest, which fills in why and leaves the flush
// to this method.
Refusal TableCore::Request(ParticipantId who, RequestKind kind, const RequestArgs& args) {
  const std::string what = std::string(ToString(kind)) + " request";
  TableState* t = TableFor(who);
  const Side side = SideOf(RoleOf(who));
  if (!t || side == Side::None) return Refuse(who, what, Refusal::NotAPlayer);
  if (kind == RequestKind::TimeRule && t->Running() && t->game->phase == Phase::Negotiating)
    return NegotiationRequest(*t, who, args);
  Refusal why = Refusal::None;
  if (!TakeRequest(*t, who, kind, args, why)) return Refuse(who, what, why);
  Flush();
  return Refusal::None;
}

bool TableCore::TakeRequest(TableState& t, ParticipantId who, RequestKind kind, const RequestArgs& args,
                            Refusal& why) {
  const Side side = SideOf(RoleOf(who));
  const ParticipantId to = t.SeatOf(Opponent(side));
  const bool inGame = kind == RequestKind::Draw || kind == RequestKind::Undo;
  // Ids start at 1, so 0 means the opponent's seat is empty. Here and below the comma sets why
  // first and then returns false.
  if (!to) return why = Refusal::NoOpponent, false;
  if (t.request) return why = Refusal::Busy, false;
  // This has to come before the undo checks, which read the game state without testing that there
  // is one.
  if (inGame && (!t.Running() || t.game->phase != Phase::Playing)) return why = Refusal::NoGame, false;
  if (!inGame && t.Running()) return why = Refusal::GameRunning, false;
  RequestArgs resolved = args;
  if (kind == RequestKind::Undo) {
    const GameState& g = *t.game;
    // Without a count, the requester gets back its own last move: 2 plies when it is to move,
    // because the opponent has replied, else 1. After h2e2 h9g7, red's request means both plies
    // and black's only h9g7.
    const int wanted = args.undoPlies > 0 ? args.undoPlies : (g.ToMove() == side ? 2 : 1);
    if (wanted > static_cast<int>(g.moves.size())) return why = Refusal::BadArgument, false;
    // The requester must have a move of its own among the plies taken back.
    bool own = false;
    // With two plies played, red asking for 1 would take back only black's move, so it is refused.
    for (int i = 0; i < wanted; ++i) own |= g.moves[g.moves.size() - 1 - i].side == side;
    if (!own) return why = Refusal::BadArgument, false;
    resolved.undoPlies = wanted;
  }
  if (kind == RequestKind::TimeRule && !ValidRule(args.proposal.rule)) return why = Refusal::BadArgument, false;
  if (!CanCarry(Info(to)->caps, kind)) return why = Refusal::NotSupported, false;
  if (inGame) {
    const int limit = kind == RequestKind::Draw ? t.options.drawLimit : t.options.undoLimit;
    int& made = t.game->requestsMade[static_cast<int>(side)][static_cast<int>(kind)];
    // A limit of 0 means no limit. The count goes up only after the other checks passed, so a
    // refused request costs nothing, but a declined one does.
    if (limit > 0 && made >= limit) return why = Refusal::LimitReached, false;
    ++made;
  }
  t.request = PendingRequest{kind, who, to, resolved};
  const RequestNotice n{kind, who, side, resolved};
  Send(to, [n](Participant& p) { p.OnRequest(n); });
  return true;
}

Refusal TableCore::Answer(ParticipantId who, RequestKind kind, bool agree) {
  const std::string what = std::string(ToString(kind)) + " answer";
  TableState* t = TableFor(who);
  if (!t || !t->request || t->request->to != who || t->request->kind != kind)
    return Refuse(who, what, Refusal::NothingPending);
  // The request is copied and cleared first, so the slot is free and the copy stays valid whatever
  // the agreement changes.
  const PendingRequest r = *t->request;
  t->request.reset();
  if (kind == RequestKind::TimeRule && t->Running() && t->game->phase == Phase::Negotiating)
    return NegotiationAnswer(*t, r, agree);
  const AnswerNotice a{kind, agree, agree ? Refusal::None : Refusal::Declined, who, SideOf(RoleOf(who))};
  // The answer is queued before its effects, so the requester reads the agreement before the
  // result, the undo or the new rules.
  Send(r.from, [a](Participant& p) { p.OnAnswer(a); });
  if (agree) Agreed(*t, r);
  Flush();
  return Refusal::None;
}

void TableCore::Agreed(TableState& t, const PendingRequest& r) {
  const Side requester = SideOf(RoleOf(r.from));
  switch (r.kind) {
    case RequestKind::Draw:
      EndGame(t, {ResultReason::AgreedDraw, Side::None, requester});
      break;
    case RequestKind::Undo:
      // The count was fixed when the request was made and still fits: a move played since would
      // have made the request lapse.
      TakeBack(t, r.args.undoPlies, r.from);
      break;
    case RequestKind::SeatChange:
      // Readiness was given for the old sides, so both must be ready again.
      t.redReady = t.blackReady = false;
      SwapSeats(t);
      break;
    case RequestKind::TimeRule: {
      const TimeRuleProposal& p = r.args.proposal;
      t.options.rule = p.rule;
      // The proposal says whether sides are kept, the option whether they are swapped, so the
      // value is inverted; an absent one leaves the option as it was.
      if (p.keepSides) t.options.swapSidesEachGame = !*p.keepSides;
      // If red proposed to play black itself, the two sides differ and the seats are swapped now.
      if (p.proposerSide && *p.proposerSide != requester) {
        SwapSeats(t);
      }
      const TimeRuleNotice n{t.options.rule, t.options.swapSidesEachGame};
      SendAll(t, [n](Participant& pt, ParticipantId) { pt.OnTimeRule(n); });
      break;
    }
  }
}

Refusal TableCore::NegotiationRequest(TableState& t, ParticipantId who, const RequestArgs& args) {
  GameState& g = *t.game;
  if (who != g.red) return Refuse(who, "time-rule proposal by black", Refusal::NotAllowed);
  if (t.request) return Refuse(who, "time-rule proposal", Refusal::Busy);
  if (!ValidRule(args.proposal.rule)) return Refuse(who, "time-rule proposal", Refusal::BadArgument);
  // Black has no say in this mode: red's proposal becomes the game's rule and play begins at once,
  // with no pending request.
  if (t.options.negotiation == Negotiation::ProposerOnly) {
    g.rule = args.proposal.rule;
    const NegotiationNotice n{NegotiationStage::Settled, g.rule};
    SendAll(t, [n](Participant& p, ParticipantId) { p.OnNegotiation(n); });
    BeginPlay(t);
    Flush();
    return Refusal::None;
  }
  t.request = PendingRequest{RequestKind::TimeRule, who, g.black, args};
  const NegotiationNotice n{NegotiationStage::BlackAnswers, args.proposal.rule};
  SendAll(t, [n](Participant& p, ParticipantId) { p.OnNegotiation(n); });
  Flush();
  return Refusal::None;
}

Refusal TableCore::NegotiationAnswer(TableState& t, const PendingRequest& r, bool agree) {
  GameState& g = *t.game;
  const AnswerNotice a{RequestKind::TimeRule, agree, agree ? Refusal::None : Refusal::Declined, r.to, Side::Black};
  Send(r.from, [a](Participant& p) { p.OnAnswer(a); });
  if (agree) {
    g.rule = r.args.proposal.rule;
    const NegotiationNotice n{NegotiationStage::Settled, g.rule};
    SendAll(t, [n](Participant& p, ParticipantId) { p.OnNegotiation(n); });
    BeginPlay(t);
  } else if (++g.negotiationRounds >= std::min(kMaxNegotiationRounds, std::max(t.options.negotiationRounds, 1))) {
    // The limit is at least 1 and at most 5: an option of 0 dismisses after the first refusal, 3
    // after the third, and 9 after the fifth.
    Log("table " + std::to_string(t.id) + ": time rules refused " + std::to_string(g.negotiationRounds) +
        " times, game dismissed");
    const NegotiationNotice n{NegotiationStage::Dismissed, g.rule};
    SendAll(t, [n](Participant& p, ParticipantId) { p.OnNegotiation(n); });
    EndGame(t, {ResultReason::Dismissed, Side::None, Side::Black});
  } else {
    // Answer has already cleared the pending request, so red can propose again.
    const NegotiationNotice n{NegotiationStage::RedProposes, g.rule};
    SendAll(t, [n](Participant& p, ParticipantId) { p.OnNegotiation(n); });
  }
  Flush();
  return Refusal::None;
}

Refusal TableCore::DismissNegotiation(ParticipantId who) {
  TableState* t = TableFor(who);
  if (!t || !t->Running() || t->game->phase != Phase::Negotiating || t->game->red != who)
    return Refuse(who, "dismissal", Refusal::NotAllowed);
  // Red may withdraw while black still has a proposal to answer; clearing it keeps that answer
  // from applying to a game that has ended.
  t->request.reset();
  const NegotiationNotice n{NegotiationStage::Dismissed, t->game->rule};
  SendAll(*t, [n](Participant& p, ParticipantId) { p.OnNegotiation(n); });
  EndGame(*t, {ResultReason::Dismissed, Side::None, Side::Red});
  Flush();
  return Refusal::None;
}

}  // namespace table

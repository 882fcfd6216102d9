/*
 * Turns the core's notices into calls back on the core. OnTurn plays at once or sets a countdown,
 * and when that runs out TickRobots calls Play. m_Side, taken from the game notices and cleared by
 * OnResult, decides which turns and negotiation stages concern the robot.
 */
#include "hosts/table/core/robot.h"

namespace table {

void TableCore::Robot::OnTurn(const TurnNotice& n) {
  if (n.toMove != m_Side || m_Side == Side::None) return;
  if (m_Options.paceTicks > 0) {
    m_TicksToMove = m_Options.paceTicks;
    return;
  }
  Play();
}

void TableCore::Robot::Play() {
  const TableState* t = m_Core.TableFor(m_Id);
  // A paced move comes ticks after its OnTurn, when the game may be over or the turn may have
  // changed, so everything is checked again.
  if (!t || !t->Running() || t->game->phase != Phase::Playing || t->game->ToMove() != m_Side) return;
  std::optional<Move> move;
  if (m_Options.moves) move = m_Options.moves->NextMove(m_Core.ViewOf(*t->game), m_Side);
  if (move) {
    m_Core.PlayMove(m_Id, *move);
  } else if (m_Options.end == RobotOptions::WhenOutOfMoves::OfferDraw) {
    // An offer that cannot even be made brings no later answer to act on, so the robot resigns
    // here.
    if (m_Core.Request(m_Id, RequestKind::Draw) != Refusal::None) m_Core.Resign(m_Id);
  } else {
    m_Core.Resign(m_Id);
  }
}

void TableCore::Robot::OnRequest(const RequestNotice& n) {
  m_Core.Answer(m_Id, n.kind, m_Options.answers.Agree(n.kind));
}

void TableCore::Robot::OnAnswer(const AnswerNotice& n) {
  // A refused draw offer made because the moves ran out: nothing else to play.
  if (n.kind == RequestKind::Draw && !n.agreed && m_Options.end == RobotOptions::WhenOutOfMoves::OfferDraw) {
    const TableState* t = m_Core.TableFor(m_Id);
    // The source is asked again, so the robot resigns only if it is on turn and still has no move.
    if (t && t->Running() && t->game->ToMove() == m_Side &&
        (!m_Options.moves || !m_Options.moves->NextMove(m_Core.ViewOf(*t->game), m_Side)))
      m_Core.Resign(m_Id);
  }
}

void TableCore::Robot::OnNegotiation(const NegotiationNotice& n) {
  if (n.stage == NegotiationStage::RedProposes && m_Side == Side::Red) {
    RequestArgs args;
    args.proposal.rule = n.rule;
    m_Core.Request(m_Id, RequestKind::TimeRule, args);
  } else if (n.stage == NegotiationStage::BlackAnswers && m_Side == Side::Black) {
    m_Core.Answer(m_Id, RequestKind::TimeRule, m_Options.answers.Agree(RequestKind::TimeRule));
  }
}

void TableCore::Robot::OnResult(const ResultNotice&) {
  m_Side = Side::None;
  m_TicksToMove = 0;
  if (m_Options.readyAfterGame) m_Core.Ready(m_Id);
}

}  // namespace table

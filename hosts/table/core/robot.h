// The robot seat: a participant the core owns. It plays the moves its source gives when its
// side is to move, answers requests by its seeded policy, proposes the table's time rule in a
// time-rule phase, and ends the game (resigns, or offers a draw and resigns if refused) when
// its source has no move.
#pragma once

#include "hosts/table/core/table_core.h"

namespace table {

class TableCore::Robot final : public Participant {
 public:
  Robot(TableCore& core, RobotOptions options) : m_Core(core), m_Options(std::move(options)) {}
  void SetId(ParticipantId id) { m_Id = id; }

  void OnGameStart(const GameStartNotice& n) override { m_Side = n.ownSide; }
  void OnGameState(const GameSnapshot& s) override { m_Side = s.start.ownSide; }
  void OnTurn(const TurnNotice& n) override;
  void OnRequest(const RequestNotice& n) override;
  void OnAnswer(const AnswerNotice& n) override;
  void OnNegotiation(const NegotiationNotice& n) override;
  void OnRuleWarning(const WarningNotice&) override { m_Core.AnswerWarning(m_Id, true); }
  void OnResult(const ResultNotice&) override;
  // A paced robot counts the core's ticks down to its move: true when the move is due now.
  bool CountDown() { return m_TicksToMove > 0 && --m_TicksToMove == 0; }
  void Play();

 private:

  TableCore& m_Core;
  RobotOptions m_Options;
  ParticipantId m_Id = kNoParticipant;
  Side m_Side = Side::None;
  int m_TicksToMove = 0;  // a paced move waits; 0 when none is due
};

}  // namespace table

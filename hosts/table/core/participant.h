// What a table tells one participant. A protocol end implements Participant for each of its
// connections and turns every notice into its host's messages; the robot implements it too.
// Notices arrive on the core's thread, after the operation that caused them has finished, so
// a participant may call the core again from inside one (the call then runs right after).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/table/core/vocabulary.h"

namespace table {

// What an end can say on its wire. A request an end cannot carry to its participant is
// refused for it at once (Refusal::NotSupported).
struct Capabilities {
  bool draw = true, undo = true;
  bool seatChange = false;        // Kerrow25
  bool timeRuleRequest = false;   // Tolvic proposals between games, Kerrow25 negotiation
  bool ruleWarning = false;       // Kerrow25: the mover insists or takes back
  static Capabilities All() { return {true, true, true, true, true}; }
};

struct ParticipantInfo {
  std::string name;      // as the host shows it (GBK bytes)
  std::int32_t userId = 0;
  bool referee = false;  // may give a verdict while watching
  Capabilities caps;
};

// Someone's seat or state at the table changed (also the participant itself).
struct SeatNotice {
  ParticipantId who = kNoParticipant;
  std::string name;
  std::int32_t userId = 0;
  Role role = Role::None;
  SeatState state = SeatState::Away;
};

struct GameStartNotice {
  int gameNumber = 0;     // counts from 1 per table
  ParticipantId red = kNoParticipant, black = kNoParticipant;
  Side ownSide = Side::None;  // of the receiver; None for a watcher
  TimeRule rule;
  bool negotiating = false;   // a time-rule phase comes before the first move
};

// A game in progress, for a late joiner (and for a player whose end resyncs).
struct GameSnapshot {
  GameStartNotice start;
  std::vector<PlayedMove> moves;
  ClockSnapshot clocks;
  Phase phase = Phase::Waiting;
};

struct MoveNotice {
  int ply = 0;  // from 1
  ParticipantId mover = kNoParticipant;
  PlayedMove played;
  ClockSnapshot clocks;  // after the move, the next side's turn begun
};

// The side to move may move now (after a start, a move, an undo or a settled rule).
struct TurnNotice {
  Side toMove = Side::None;
  ClockSnapshot clocks;
};

struct RequestNotice {
  RequestKind kind = RequestKind::Draw;
  ParticipantId from = kNoParticipant;
  Side fromSide = Side::None;
  RequestArgs args;  // undoPlies resolved to the plies that would be taken back
};

// To the one who asked: the answer, or why the request went nowhere.
struct AnswerNotice {
  RequestKind kind = RequestKind::Draw;
  bool agreed = false;
  Refusal refusal = Refusal::None;  // Declined when the opponent said no
  ParticipantId by = kNoParticipant;
  Side bySide = Side::None;
};

struct UndoNotice {
  int pliesTaken = 0;
  int keep = 0;  // moves left in the game
  ParticipantId requester = kNoParticipant;
  Side requesterSide = Side::None;
  ClockSnapshot clocks;
};

// Time-rule negotiation of a game (Negotiation::ProposerOnly or ProposeAndAnswer).
enum class NegotiationStage : std::uint8_t { RedProposes, BlackAnswers, Settled, Dismissed };
struct NegotiationNotice {
  NegotiationStage stage = NegotiationStage::RedProposes;
  TimeRule rule;  // the table's rule (RedProposes), the proposal (BlackAnswers), the settled one
};

// The table's rule for coming games changed (a proposal was agreed between games).
struct TimeRuleNotice {
  TimeRule rule;
  bool swapSidesEachGame = false;
};

struct WarningNotice {
  RuleWarning warning = RuleWarning::Illegal;
  int ply = 0;  // the move warned about
};

struct ResultNotice {
  GameResult result;
  int plies = 0;
  ClockSnapshot clocks;
};

struct ChatNotice {
  ParticipantId from = kNoParticipant;
  std::string name;
  std::string text;
};

class Participant {
 public:
  virtual ~Participant() = default;
  virtual void OnSeat(const SeatNotice&) {}
  virtual void OnGameStart(const GameStartNotice&) {}
  virtual void OnGameState(const GameSnapshot&) {}
  virtual void OnNegotiation(const NegotiationNotice&) {}
  virtual void OnMove(const MoveNotice&) {}
  virtual void OnTurn(const TurnNotice&) {}
  virtual void OnRequest(const RequestNotice&) {}
  virtual void OnAnswer(const AnswerNotice&) {}
  virtual void OnUndo(const UndoNotice&) {}
  virtual void OnTimeRule(const TimeRuleNotice&) {}
  virtual void OnRuleWarning(const WarningNotice&) {}
  virtual void OnResult(const ResultNotice&) {}
  virtual void OnChat(const ChatNotice&) {}
  // A refused operation of this participant (a move out of turn, a watcher's move, ...).
  virtual void OnRefused(std::string_view what, Refusal why) { (void)what, (void)why; }
};

}  // namespace table

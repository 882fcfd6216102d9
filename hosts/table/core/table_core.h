// The protocol-neutral table server: tables with red, black and watchers; join, leave, ready,
// start; moves only from the seat to move, relayed with the server's clocks; requests and
// answers; rule claims; results. It keeps order and rights, not the rules of xiangqi (a judge
// may be installed for those). Not thread-safe: one thread (the transport's) drives it.
//
// Every operation returns Refusal::None when it was taken, or why not (the refusal is also
// logged and told to the participant). Notices go out after the operation's state change is
// complete, in the order they were caused; an operation called from inside a notice runs at
// once and its notices follow the ones already waiting.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/table/core/clock_source.h"
#include "hosts/table/core/hooks.h"
#include "hosts/table/core/log.h"
#include "hosts/table/core/participant.h"
#include "hosts/table/core/table_state.h"

namespace table {

// What a robot seat plays with (see robot.h).
struct RobotOptions {
  std::string name = "robot";
  MoveSource* moves = nullptr;  // not owned
  AnswerPolicy answers = AnswerPolicy::Always(false);
  enum class WhenOutOfMoves { Resign, OfferDraw } end = WhenOutOfMoves::Resign;
  bool readyAfterGame = false;
  // 0: the robot moves as soon as its turn comes. n: its move waits for the core's n-th Tick
  // after that, so that watchers see the game at the pace of the ticks, not all at once.
  int paceTicks = 0;
  std::int32_t userId = 0;  // as hosts show it (an end may make one up when 0)
};

class TableCore {
 public:
  explicit TableCore(ClockSource& clock, LogSink log = StderrLogSink());
  ~TableCore();
  TableCore(const TableCore&) = delete;
  TableCore& operator=(const TableCore&) = delete;

  void SetJudge(GameJudge* judge) { m_Judge = judge; }  // not owned; null: no rules opinion
  ClockSource& Clock() { return m_Clock; }

  // Tables exist once made; making one again keeps it and its options.
  void EnsureTable(TableId id, const TableOptions& options = {});
  const TableState* FindTable(TableId id) const;

  // Participants: an end adds one per connection (not owned); a robot is owned by the core.
  ParticipantId Add(Participant& participant, ParticipantInfo info);
  ParticipantId AddRobot(RobotOptions options);
  void Remove(ParticipantId who);  // leaves its table first
  const ParticipantInfo* Info(ParticipantId who) const;
  Role RoleOf(ParticipantId who) const;
  TableId TableOf(ParticipantId who) const;  // -1 when at no table

  // Role::None takes the first free seat, or watches while a game runs or both are taken.
  Refusal Join(ParticipantId who, TableId table, Role wish = Role::None);
  Refusal Leave(ParticipantId who);
  Refusal Ready(ParticipantId who);
  Refusal Start(TableId table);  // both seats taken and ready

  Refusal PlayMove(ParticipantId who, const Move& move);
  Refusal Request(ParticipantId who, RequestKind kind, const RequestArgs& args = {});
  Refusal Answer(ParticipantId who, RequestKind kind, bool agree);
  Refusal Resign(ParticipantId who);
  Refusal Claim(ParticipantId who, const RuleClaim& claim);
  Refusal AnswerWarning(ParticipantId who, bool insist);  // insist: keep the move, lose
  Refusal DismissNegotiation(ParticipantId who);          // red cancels the time-rule phase
  Refusal Verdict(ParticipantId who, Side winner);        // a referee watching; None: draw
  Refusal Chat(ParticipantId who, const std::string& text);

  // Ends games whose side to move ran out of time, and plays paced robots' moves that are
  // due. Call it often (the TCP server does).
  void Tick();
  std::int64_t NextDeadlineMs() const;

 private:
  struct Entry;
  class Robot;

  Entry* Find(ParticipantId who);
  void TickRobots();
  TableState* TableFor(ParticipantId who);
  Refusal Refuse(ParticipantId who, std::string_view what, Refusal why);
  void Send(ParticipantId to, std::function<void(Participant&)> notice);
  void SendAll(const TableState& t, const std::function<void(Participant&, ParticipantId)>& notice);
  void Flush();
  SeatNotice SeatOf(ParticipantId who) const;
  void TellSeat(const TableState& t, ParticipantId who);

  void SwapSeats(TableState& t);
  void StartGame(TableState& t);
  void BeginPlay(TableState& t);
  void EndGame(TableState& t, const GameResult& result);
  void LeaveTable(TableState& t, ParticipantId who);
  GameSnapshot Snapshot(const TableState& t, ParticipantId viewer) const;
  GameView ViewOf(const GameState& g) const;
  void TakeBack(TableState& t, int plies, ParticipantId requester);
  void LapseRequest(TableState& t);
  bool TakeRequest(TableState& t, ParticipantId who, RequestKind kind, const RequestArgs& args, Refusal& why);
  void Agreed(TableState& t, const PendingRequest& request);
  Refusal NegotiationRequest(TableState& t, ParticipantId who, const RequestArgs& args);
  Refusal NegotiationAnswer(TableState& t, const PendingRequest& request, bool agree);
  void Log(const std::string& line) { m_Log(line); }

  ClockSource& m_Clock;
  LogSink m_Log;
  GameJudge* m_Judge = nullptr;
  std::map<TableId, TableState> m_Tables;
  std::map<ParticipantId, std::unique_ptr<Entry>> m_Participants;
  std::vector<ParticipantId> m_Robots;
  ParticipantId m_NextId = 1;
  std::deque<std::pair<ParticipantId, std::function<void(Participant&)>>> m_Outbox;
  bool m_Flushing = false;
};

}  // namespace table

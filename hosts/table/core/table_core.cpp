// Participants, seats, the start and end of games, and the delivery of notices.
#include "hosts/table/core/table_core.h"

#include <algorithm>

#include "hosts/table/core/robot.h"

namespace table {

// One participant's record. `participant` is where notices go; `owned` is set only for robots and
// holds that same object. A table of -1 means at no table.
struct TableCore::Entry {
  Participant* participant = nullptr;
  std::unique_ptr<Participant> owned;
  ParticipantInfo info;
  TableId table = -1;
  Role role = Role::None;
};

TableCore::TableCore(ClockSource& clock, LogSink log) : m_Clock(clock), m_Log(std::move(log)) {
  // Calling an empty std::function throws, so a missing sink is replaced by one that does nothing.
  if (!m_Log) m_Log = [](std::string_view) {};
}

// Defined here because destroying the entries needs the complete Entry type.
TableCore::~TableCore() = default;

void TableCore::EnsureTable(TableId id, const TableOptions& options) {
  // A table that exists keeps its options; the new ones are ignored.
  if (m_Tables.count(id)) return;
  TableState t;
  t.id = id;
  t.options = options;
  m_Tables.emplace(id, std::move(t));
}

const TableState* TableCore::FindTable(TableId id) const {
  auto it = m_Tables.find(id);
  return it == m_Tables.end() ? nullptr : &it->second;
}

// Stores only the address, so the object must stay alive until Remove. Ids count up and are not
// reused, so a notice queued for a removed participant cannot reach a newcomer.
ParticipantId TableCore::Add(Participant& participant, ParticipantInfo info) {
  auto entry = std::make_unique<Entry>();
  entry->participant = &participant;
  entry->info = std::move(info);
  const ParticipantId id = m_NextId++;
  m_Participants.emplace(id, std::move(entry));
  return id;
}

ParticipantId TableCore::AddRobot(RobotOptions options) {
  ParticipantInfo info;
  // The name is copied out before `options` is moved into the robot below.
  info.name = options.name;
  info.userId = options.userId;
  info.caps = Capabilities::All();
  auto robot = std::make_unique<Robot>(*this, std::move(options));
  Robot* raw = robot.get();
  const ParticipantId id = Add(*raw, std::move(info));
  raw->SetId(id);
  // TickRobots casts `owned` to Robot for each id in m_Robots, so both are set together.
  m_Participants[id]->owned = std::move(robot);
  m_Robots.push_back(id);
  return id;
}

void TableCore::Remove(ParticipantId who) {
  if (!Find(who)) return;
  // Leaving needs the entry, so it comes before the erase.
  Leave(who);
  m_Participants.erase(who);
  std::erase(m_Robots, who);
}

void TableCore::TickRobots() {
  // Count down first, then play: a turn that a move of this tick hands on waits a whole tick.
  std::vector<ParticipantId> due;
  // With paceTicks 1, a robot whose turn begins through another robot's move in this tick plays in
  // the next one, not in this one.
  for (ParticipantId id : m_Robots)
    if (static_cast<Robot&>(*Find(id)->owned).CountDown()) due.push_back(id);
  // Looked up again, because a move played earlier in this loop can lead to a participant being
  // removed.
  for (ParticipantId id : due)
    if (Entry* e = Find(id)) static_cast<Robot&>(*e->owned).Play();
}

TableCore::Entry* TableCore::Find(ParticipantId who) {
  auto it = m_Participants.find(who);
  return it == m_Participants.end() ? nullptr : it->second.get();
}

const ParticipantInfo* TableCore::Info(ParticipantId who) const {
  auto it = m_Participants.find(who);
  return it == m_Participants.end() ? nullptr : &it->second->info;
}

Role TableCore::RoleOf(ParticipantId who) const {
  auto it = m_Participants.find(who);
  return it == m_Participants.end() ? Role::None : it->second->role;
}

TableId TableCore::TableOf(ParticipantId who) const {
  auto it = m_Participants.find(who);
  return it == m_Participants.end() ? -1 : it->second->table;
}

TableState* TableCore::TableFor(ParticipantId who) {
  Entry* e = Find(who);
  if (!e || e->table < 0) return nullptr;
  auto it = m_Tables.find(e->table);
  return it == m_Tables.end() ? nullptr : &it->second;
}

// Logs the refusal, tells the participant and hands `why` back, so callers can return the call
// itself.
Refusal TableCore::Refuse(ParticipantId who, std::string_view what, Refusal why) {
  const ParticipantInfo* info = Info(who);
  Log("participant " + std::to_string(who) + (info ? " (" + info->name + ")" : std::string()) +
      ": " + std::string(what) + " refused: " + std::string(ToString(why)));
  // The notice may run after `what` has gone out of scope, so it carries its own copy.
  const std::string text(what);
  Send(who, [text, why](Participant& p) { p.OnRefused(text, why); });
  Flush();
  return why;
}

// Only queues the notice; nothing is delivered before Flush.
void TableCore::Send(ParticipantId to, std::function<void(Participant&)> notice) {
  if (to != kNoParticipant) m_Outbox.emplace_back(to, std::move(notice));
}

void TableCore::SendAll(const TableState& t, const std::function<void(Participant&, ParticipantId)>& notice) {
  // The receivers are fixed at this moment, so someone who leaves the table later in the same
  // operation still gets the notice.
  std::vector<ParticipantId> all;
  if (t.red) all.push_back(t.red);
  if (t.black) all.push_back(t.black);
  all.insert(all.end(), t.watchers.begin(), t.watchers.end());
  for (ParticipantId id : all) Send(id, [notice, id](Participant& p) { notice(p, id); });
}

void TableCore::Flush() {
  // A participant may call the core from inside a notice. The nested Flush returns at once, and
  // the outer loop delivers the new notices after those already waiting.
  if (m_Flushing) return;
  m_Flushing = true;
  while (!m_Outbox.empty()) {
    // Taken out of the queue before it runs, since the notice may add to m_Outbox.
    auto [to, notice] = std::move(m_Outbox.front());
    m_Outbox.pop_front();
    // A receiver removed since the notice was queued is skipped.
    if (Entry* e = Find(to)) notice(*e->participant);
  }
  m_Flushing = false;
}

SeatNotice TableCore::SeatOf(ParticipantId who) const {
  SeatNotice n;
  n.who = who;
  auto it = m_Participants.find(who);
  if (it == m_Participants.end()) return n;
  const Entry& e = *it->second;
  n.name = e.info.name;
  n.userId = e.info.userId;
  n.role = e.role;
  const TableState* t = e.table >= 0 ? FindTable(e.table) : nullptr;
  if (!t || e.role == Role::None) n.state = SeatState::Away;
  else if (e.role == Role::Watcher) n.state = SeatState::Watching;
  else if (t->Running()) n.state = SeatState::Playing;
  else n.state = (e.role == Role::Red ? t->redReady : t->blackReady) ? SeatState::Ready : SeatState::Seated;
  return n;
}

void TableCore::TellSeat(const TableState& t, ParticipantId who) {
  // Built now, so receivers see the state at this step of the operation even if it changes before
  // delivery.
  const SeatNotice n = SeatOf(who);
  SendAll(t, [n](Participant& p, ParticipantId) { p.OnSeat(n); });
}

Refusal TableCore::Join(ParticipantId who, TableId id, Role wish) {
  Entry* e = Find(who);
  if (!e) return Refusal::BadArgument;
  auto it = m_Tables.find(id);
  if (it == m_Tables.end()) return Refuse(who, "join of table " + std::to_string(id), Refusal::BadArgument);
  if (e->table >= 0) return Refuse(who, "join while at a table", Refusal::NotAllowed);
  TableState& t = it->second;
  Role role = wish;
  if (wish == Role::None) {
    // Without a wish the newcomer watches a running game, otherwise takes Red, then Black, and
    // watches when both seats are taken.
    role = t.Running() ? Role::Watcher : !t.red ? Role::Red : !t.black ? Role::Black : Role::Watcher;
  } else if (wish != Role::Watcher) {
    if (t.Running()) return Refuse(who, "sitting down during a game", Refusal::GameRunning);
    if (t.SeatOf(SideOf(wish))) return Refuse(who, "a taken seat", Refusal::NotAllowed);
  }
  // The entry and the table both record the seat and have to change together; SeatOf below already
  // reads both.
  e->table = id;
  e->role = role;
  if (role == Role::Red) t.red = who, t.redReady = false;
  else if (role == Role::Black) t.black = who, t.blackReady = false;
  else t.watchers.push_back(who);
  // The newcomer learns who is there, everyone learns of the newcomer.
  for (ParticipantId other : {t.red, t.black}) {
    // The newcomer is told of the seated players but not of other watchers.
    if (other && other != who) {
      const SeatNotice n = SeatOf(other);
      Send(who, [n](Participant& p) { p.OnSeat(n); });
    }
  }
  TellSeat(t, who);
  // Queued after the seat notices, so a late joiner knows the players before the game arrives.
  if (t.Running()) {
    const GameSnapshot snap = Snapshot(t, who);
    Send(who, [snap](Participant& p) { p.OnGameState(snap); });
  }
  Flush();
  return Refusal::None;
}

// The order matters: the game ends and the notices are queued while `who` is still listed at the
// table, so the leaver hears of both too. Only then are the seat and the entry cleared. The caller
// does the flush.
void TableCore::LeaveTable(TableState& t, ParticipantId who) {
  Entry* e = Find(who);
  const Side side = SideOf(e->role);
  if (side != Side::None && t.Running()) EndGame(t, {ResultReason::Left, Opponent(side), side});
  if (t.request && (t.request->from == who || t.request->to == who)) t.request.reset();
  // Filled in by hand because SeatOf would still report the old role here.
  const SeatNotice gone{who, e->info.name, e->info.userId, Role::None, SeatState::Away};
  SendAll(t, [gone](Participant& p, ParticipantId) { p.OnSeat(gone); });
  if (side == Side::Red) t.red = kNoParticipant, t.redReady = false;
  if (side == Side::Black) t.black = kNoParticipant, t.blackReady = false;
  std::erase(t.watchers, who);
  e->table = -1;
  e->role = Role::None;
}

Refusal TableCore::Leave(ParticipantId who) {
  TableState* t = TableFor(who);
  if (!t) return Refusal::NotAllowed;
  LeaveTable(*t, who);
  Flush();
  return Refusal::None;
}

Refusal TableCore::Ready(ParticipantId who) {
  TableState* t = TableFor(who);
  const Side side = SideOf(RoleOf(who));
  if (!t || side == Side::None) return Refuse(who, "ready", Refusal::NotAPlayer);
  if (t->Running()) return Refuse(who, "ready", Refusal::GameRunning);
  (side == Side::Red ? t->redReady : t->blackReady) = true;
  TellSeat(*t, who);
  // Without autoStart the game waits for a call of Start.
  if (t->options.autoStart && t->red && t->black && t->redReady && t->blackReady) StartGame(*t);
  Flush();
  return Refusal::None;
}

// Begins a game once both seats are taken and ready. No participant is asking, so failures are
// returned without a notice.
Refusal TableCore::Start(TableId id) {
  auto it = m_Tables.find(id);
  if (it == m_Tables.end()) return Refusal::BadArgument;
  TableState& t = it->second;
  if (t.Running()) return Refusal::GameRunning;
  if (!t.red || !t.black) return Refusal::NoOpponent;
  if (!t.redReady || !t.blackReady) return Refusal::NotAllowed;
  StartGame(t);
  Flush();
  return Refusal::None;
}

void TableCore::SwapSeats(TableState& t) {
  std::swap(t.red, t.black);
  // Readiness moves with the player. Both roles are then corrected before anyone is told, so each
  // notice shows the final seating.
  std::swap(t.redReady, t.blackReady);
  if (Entry* e = Find(t.red)) e->role = Role::Red;
  if (Entry* e = Find(t.black)) e->role = Role::Black;
  if (t.red) TellSeat(t, t.red);
  if (t.black) TellSeat(t, t.black);
}

void TableCore::StartGame(TableState& t) {
  // The first game keeps the seats as taken, the second swaps them and the third swaps them back.
  // It has to happen before the game copies t.red and t.black.
  if (t.options.swapSidesEachGame && t.gamesStarted > 0) SwapSeats(t);
  t.request.reset();
  t.game.emplace();
  GameState& g = *t.game;
  g.number = ++t.gamesStarted;
  g.red = t.red;
  g.black = t.black;
  g.rule = t.options.rule;
  g.phase = t.options.negotiation == Negotiation::None ? Phase::Playing : Phase::Negotiating;
  // The game exists by now, so these notices report both players as Playing.
  TellSeat(t, t.red);
  TellSeat(t, t.black);
  GameStartNotice start{g.number, g.red, g.black, Side::None, g.rule, g.phase == Phase::Negotiating};
  SendAll(t, [start, this](Participant& p, ParticipantId id) {
    GameStartNotice mine = start;
    // Each receiver gets its own side, looked up on delivery; it is None for a watcher.
    mine.ownSide = SideOf(RoleOf(id));
    p.OnGameStart(mine);
  });
  // Red proposes first here. BeginPlay starts the clock, so negotiating costs neither side any
  // time.
  if (g.phase == Phase::Negotiating) {
    const NegotiationNotice n{NegotiationStage::RedProposes, g.rule};
    SendAll(t, [n](Participant& p, ParticipantId) { p.OnNegotiation(n); });
  } else {
    BeginPlay(t);
  }
}

void TableCore::BeginPlay(TableState& t) {
  GameState& g = *t.game;
  // Also moves a game out of the negotiating phase; g.rule must be final, as the clock takes its
  // copy on the next line.
  g.phase = Phase::Playing;
  g.clock.Start(g.rule, m_Clock.NowMs());
  const TurnNotice turn{Side::Red, g.clock.Snapshot(m_Clock.NowMs())};
  SendAll(t, [turn](Participant& p, ParticipantId) { p.OnTurn(turn); });
}

void TableCore::EndGame(TableState& t, const GameResult& result) {
  GameState& g = *t.game;
  // The notice and the log line read from `g`, which the reset below destroys.
  const ResultNotice n{result, static_cast<int>(g.moves.size()), g.clock.Snapshot(m_Clock.NowMs())};
  Log("table " + std::to_string(t.id) + " game " + std::to_string(g.number) + " over: " +
      std::string(ToString(result.reason)) + ", winner " + std::string(ToString(result.winner)) +
      " after " + std::to_string(g.moves.size()) + " plies");
  t.game.reset();
  t.request.reset();
  t.lastResult = result;
  // The next game needs both players to be ready again. A robot that calls Ready from OnResult
  // does so during delivery, after this line, so its readiness is kept.
  t.redReady = t.blackReady = false;
  SendAll(t, [n](Participant& p, ParticipantId) { p.OnResult(n); });
  if (t.red) TellSeat(t, t.red);
  if (t.black) TellSeat(t, t.black);
}

// The view refers to g.moves without copying, so it must not be kept once the game changes or
// ends.
GameView TableCore::ViewOf(const GameState& g) const { return GameView{g.moves, g.ToMove()}; }

// Needs a running game. The moves are copied, so the snapshot stays valid however the game goes
// on.
GameSnapshot TableCore::Snapshot(const TableState& t, ParticipantId viewer) const {
  const GameState& g = *t.game;
  GameSnapshot s;
  s.start = {g.number, g.red, g.black, SideOf(RoleOf(viewer)), g.rule, g.phase == Phase::Negotiating};
  s.moves = g.moves;
  s.clocks = g.clock.Snapshot(m_Clock.NowMs());
  s.phase = g.phase;
  return s;
}

Refusal TableCore::Chat(ParticipantId who, const std::string& text) {
  TableState* t = TableFor(who);
  if (!t) return Refuse(who, "chat", Refusal::NotAllowed);
  const ChatNotice n{who, Info(who)->name, text};
  // Goes to players and watchers alike, including the sender, whether or not a game is running.
  SendAll(*t, [n](Participant& p, ParticipantId) { p.OnChat(n); });
  Flush();
  return Refusal::None;
}

}  // namespace table

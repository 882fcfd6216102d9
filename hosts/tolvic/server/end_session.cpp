// The Tolvic end's session: the host's frames in, turned into calls of the table core.
#include "hosts/tolvic/server/end_session.h"

#include "hosts/tolvic/seam/game_ids.h"

namespace tolvic::server {

namespace {

// Reads one host connection's frames and turns them into calls on the shared table core, keeping
// the session's stage as it goes. The first frame must be a hello, which registers this object as
// a participant and joins it to a table. Later frames are site commands, whose payload shapes are
// checked here, or link frames, decoded by a reader that keeps state between them. Both act under
// the participant id the hello obtained, and the core decides whether the action is allowed. A
// frame that cannot be read closes the connection, and frames after that are ignored.
constexpr int32_t kMaxTable = 9999;

// None stands for no wish: the core picks the role, and Hello reads back what it picked.
table::Role RoleOf(wire::Wish wish) {
  switch (wish) {
    case wire::Wish::kRed: return table::Role::Red;
    case wire::Wish::kBlack: return table::Role::Black;
    case wire::Wish::kWatch: return table::Role::Watcher;
    case wire::Wish::kAny: break;
  }
  return table::Role::None;
}

// A site command's payload: exactly `size` bytes.
bool Sized(const std::vector<uint8_t>& data, size_t size) { return data.size() == size; }

}  // namespace

// With both limits at 3, three draw offers in a game are carried and the fourth is refused with
// LimitReached.
table::TableOptions DefaultTableOptions() {
  table::TableOptions o;
  o.rule = {kDefaultTimeLimits.gameTime, kDefaultTimeLimits.stepTime, kDefaultTimeLimits.byoyomi};
  o.drawLimit = 3;
  o.undoLimit = 3;
  return o;
}

std::uint32_t TolvicEnd::MaxFrame() const { return wire::kMaxFrame; }

std::unique_ptr<table::EndSession> TolvicEnd::Open(const table::EndContext& context) {
  return std::make_unique<EndSession>(context);
}

EndSession::EndSession(const table::EndContext& context) : m_Ctx(context) {}

// OnClosed leaves the table too, and m_Id is not reset there, so this can be a second call with
// the same id. Without a completed hello the id is still kNoParticipant.
EndSession::~EndSession() {
  table::LeaveTable(m_Ctx.core, m_Id);
}

void EndSession::Log(const std::string& line) const {
  m_Ctx.log(table::ConnectionLine("tolvic", m_Ctx.connection, m_UserId, line));
}

// The stage turns to Gone before the close, so OnFrame drops whatever still arrives. Leaving the
// table is left to OnClosed or the destructor.
void EndSession::Bad(const std::string& why) {
  Log("bad frame (" + why + "), connection dropped");
  m_Stage = Stage::Gone;
  m_Ctx.sender.Close(m_Ctx.connection);
}

void EndSession::OnClosed(table::CloseReason reason) {
  if (m_Id != table::kNoParticipant) Log("connection ended (" + std::string(table::ToString(reason)) + ")");
  table::LeaveTable(m_Ctx.core, m_Id);
  m_Stage = Stage::Gone;
}

void EndSession::OnFrame(std::span<const std::uint8_t> bytes) {
  if (m_Stage == Stage::Gone) return;
  const std::vector<uint8_t> frame(bytes.begin(), bytes.end());
  wire::Up up;
  std::string why;
  if (!wire::Read(frame, up, &why)) return Bad(why);
  // The command handlers need m_Id and m_Role, which only a hello sets, so nothing else is
  // accepted first.
  if (m_Stage == Stage::Hello) {
    if (up.type != wire::UpType::kHello) return Bad("a command before the hello");
    return Hello(up.hello);
  }
  switch (up.type) {
    case wire::UpType::kHello: return Bad("a second hello");
    case wire::UpType::kSiteCmd: return SiteCommand(up.site);
    case wire::UpType::kLinkFrame: return LinkCommand(up.link);
  }
}

void EndSession::Hello(const wire::Hello& hello) {
  m_UserId = hello.userId;
  // Tables 0 to 9999 are accepted. For 10000 the host gets a welcome with result 1 before the
  // connection is dropped.
  if (hello.table < 0 || hello.table > kMaxTable) {
    Out(wire::WelcomeMessage(1, 0, false));
    return Bad("table " + std::to_string(hello.table));
  }
  m_Ctx.core.EnsureTable(hello.table, DefaultTableOptions());
  table::ParticipantInfo info;
  info.name = hello.name;
  info.userId = hello.userId;
  info.referee = hello.referee;
  info.caps = {true, true, false, true, false};
  // The core is handed this object itself to send notices to, so the session must leave the table
  // before it is destroyed.
  m_Id = m_Ctx.core.Add(*this, info);
  // What the core tells while the join runs waits for the welcome.
  m_Stage = Stage::Joining;
  const table::Refusal refused = m_Ctx.core.Join(m_Id, hello.table, RoleOf(hello.wish));
  // The held notices are taken out before the result is checked, so those of a refused join vanish
  // with the local. The clear matters because a moved-from vector need not be empty.
  std::vector<wire::Down> held = std::move(m_Held);
  m_Held.clear();
  // A refusal is no bad frame, so it closes without Bad and its log line: the host is told result
  // 2.
  if (refused != table::Refusal::None) {
    Log("join refused: " + std::string(table::ToString(refused)));
    Out(wire::WelcomeMessage(2, 0, false));
    m_Stage = Stage::Gone;
    m_Ctx.sender.Close(m_Ctx.connection);
    return;
  }
  // The role can differ from the wish, and the seat in the welcome depends on it, so it is read
  // first.
  m_Role = m_Ctx.core.RoleOf(m_Id);
  m_Stage = Stage::In;
  // A watcher's OwnSeat is 0, like red's; only the watching flag tells them apart. The reset
  // precedes the held notices so that it cannot wipe what they tell.
  Out(wire::WelcomeMessage(0, OwnSeat(), m_Role == table::Role::Watcher));
  Out(wire::Notice(wire::DownType::kReset));
  for (const wire::Down& d : held) Out(d);
}

void EndSession::SiteCommand(const wire::SiteCmdUp& cmd) {
  const std::vector<uint8_t>& d = cmd.data;
  const std::string shape = "site command " + std::to_string(cmd.command) + " with " +
                            std::to_string(d.size()) + " bytes";
  switch (cmd.command) {
    case kSiteDrawOffer:
      if (!Sized(d, 0)) return Bad(shape);
      return Ask(table::RequestKind::Draw);
    case kSiteDrawAnswer:
      // The size test comes first, so d[0] is not read from an empty payload. 0 is no, 1 is yes,
      // and 2 drops the connection.
      if (!Sized(d, 1) || d[0] > 1) return Bad(shape);
      return Answer(table::RequestKind::Draw, d);
    case kSiteUndoRequest:
      if (!Sized(d, 0)) return Bad(shape);
      return Ask(table::RequestKind::Undo);
    case kSiteUndoAnswer:
      if (!Sized(d, 1) || d[0] > 1) return Bad(shape);
      return Answer(table::RequestKind::Undo, d);
    case kSiteResign:
      if (!Sized(d, 0)) return Bad(shape);
      m_Ctx.core.Resign(m_Id);
      return;
    case kSiteTimeUp:
      if (!Sized(d, 0)) return Bad(shape);
      return Claim(table::ClaimKind::OwnTimeUp);
    case kSiteRepetitionDraw:
      if (!Sized(d, 0)) return Bad(shape);
      return Claim(table::ClaimKind::RepetitionDraw);
    case kSiteMoveLimitDraw:
      // The limit claimed must be 1 or 2; it travels on as the claim's detail.
      if (!Sized(d, 1) || d[0] < 1 || d[0] > 2) return Bad(shape);
      return Claim(table::ClaimKind::MoveLimitDraw, d[0]);
    case kSiteMated:
      if (!Sized(d, 0)) return Bad(shape);
      return Claim(table::ClaimKind::Mated);
    case kSiteIllegalMove:
      if (!Sized(d, 0)) return Bad(shape);
      return Claim(table::ClaimKind::IllegalMove);
    case kSiteRefereeVerdict: {
      if (!Sized(d, 1) || d[0] > 2) return Bad(shape);
      // 0 means red wins, 1 black, 2 a draw. The core refuses the verdict unless a watching
      // referee sends it.
      const table::Side winner =
          d[0] == 0 ? table::Side::Red : d[0] == 1 ? table::Side::Black : table::Side::None;
      m_Ctx.core.Verdict(m_Id, winner);
      return;
    }
    case kSiteRuleProposal: {
      RuleProposal p{};
      if (!Sized(d, sizeof(RuleProposal)) || !ReadRuleProposal(d, p)) return Bad(shape);
      table::RequestArgs args;
      args.proposal.rule = {p.limits.gameTime, p.limits.stepTime, p.limits.byoyomi};
      args.proposal.proposerSide = p.proposerIsBlack ? table::Side::Black : table::Side::Red;
      args.proposal.keepSides = p.keepSides != 0;
      return Ask(table::RequestKind::TimeRule, args);
    }
    case kSiteRulesAccepted:
    case kSiteRulesRefused:
      if (!Sized(d, 0)) return Bad(shape);
      // These two commands carry no payload, so the one byte that Answer reads is made here from
      // the command number.
      return Answer(table::RequestKind::TimeRule,
                    {static_cast<uint8_t>(cmd.command == kSiteRulesAccepted ? 1 : 0)});
    default:
      return Bad(shape);
  }
}

void EndSession::LinkCommand(const wire::LinkFrameUp& frame) {
  wire::LinkCommand read;
  std::string why;
  // The reader follows a running key, so each frame must pass through it once, in order of
  // arrival. One out of its chain drops the connection.
  if (!m_Link.Read(frame.command, frame.frame, read, &why)) return Bad("link frame: " + why);
  switch (read.kind) {
    case wire::LinkCommand::kReady:
      m_Ctx.core.Ready(m_Id);
      return;
    case wire::LinkCommand::kMoveReport:
      return Move(read.move);
    case wire::LinkCommand::kKingLost:
      return Claim(table::ClaimKind::Mated);
    case wire::LinkCommand::kDataError:
      return Claim(table::ClaimKind::DataError, 0, "the board cannot go on");
    // Only the log line is cut to 120 characters; the claim carries the whole text.
    case wire::LinkCommand::kErrorText:
      Log("the client's board cannot go on: " + read.text.substr(0, 120));
      return Claim(table::ClaimKind::DataError, 0, read.text);
  }
}

void EndSession::Move(const RemoteMove& m) {
  // The squares are the mover's own; black sees the board the other way round. The
  // milliseconds the client says it took are its own business: the core keeps the clock.
  table::Move move{m.fromFile, m.fromRank, m.toFile, m.toRank};
  // The core keeps squares in red's view, so red's move passes as sent and only black's is turned.
  if (m_Role == table::Role::Black) move = table::Mirrored(move);
  m_Ctx.core.PlayMove(m_Id, move);
}

void EndSession::Ask(table::RequestKind kind, const table::RequestArgs& args) {
  const table::Refusal why = m_Ctx.core.Request(m_Id, kind, args);
  if (why == table::Refusal::None) return;
  // The client waits for an answer with its board locked: it gets one.
  const std::vector<uint8_t> no = {0, static_cast<uint8_t>(1 - OwnSeat())};
  // The made-up refusal names the other seat as the one answering: red gets {0, 1}, black gets {0,
  // 0}, just as if the opponent had said no.
  switch (kind) {
    case table::RequestKind::Draw:
    case table::RequestKind::Undo: {
      const bool draw = kind == table::RequestKind::Draw;
      // A used-up limit has its own event, with 1 for draws or 2 for undos as four bytes: a fourth
      // draw offer brings 1 0 0 0.
      if (why == table::Refusal::LimitReached) {
        std::vector<uint8_t> which;
        AppendU32(which, draw ? 1 : 2);
        return Event(kEventLimitReached, which);
      }
      return Event(draw ? kEventDrawAnswer : kEventUndoAnswer, no);
    }
    case table::RequestKind::TimeRule:
      return Event(kEventRulesRefused);
    case table::RequestKind::SeatChange:
      return;
  }
}

// Reads data[0] unchecked: callers must pass at least one byte. Only 1 counts as yes.
void EndSession::Answer(table::RequestKind kind, const std::vector<uint8_t>& data) {
  m_Ctx.core.Answer(m_Id, kind, data[0] == 1);
}

void EndSession::Claim(table::ClaimKind kind, int detail, std::string text) {
  // Kept before the core is called, so the number is in place if this claim ends the game.
  if (kind == table::ClaimKind::MoveLimitDraw) m_LimitClaim = detail;
  m_Ctx.core.Claim(m_Id, table::RuleClaim{kind, detail, std::move(text)});
}

// Only logs. A client waiting on a refused request gets its reply from Ask, which looks at the
// returned refusal.
void EndSession::OnRefused(std::string_view what, table::Refusal why) {
  Log("refused: " + std::string(what) + " (" + std::string(table::ToString(why)) + ")");
}

}  // namespace tolvic::server

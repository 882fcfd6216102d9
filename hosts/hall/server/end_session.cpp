// The Kerrow25 end's session: the client's frames in, turned into calls of the table core.
#include "hosts/hall/server/end_session.h"

#include "hosts/hall/server/join_message.h"

namespace kerrow25::server {

namespace {

// Outside text in a log line: printable ASCII, the rest as '?'.
std::string Printable(const std::string& text) {
  // A byte outside 0x20..0x7E becomes one '?', so the output has as many bytes as the input and a
  // line break in a name cannot split the log line.
  std::string out;
  for (char ch : text) {
    // The cast comes first because plain char may be signed: a GBK byte such as 0xB0 would
    // otherwise compare as a negative number.
    const auto c = static_cast<unsigned char>(ch);
    out += c >= 0x20 && c < 0x7F ? ch : '?';
  }
  return out;
}

// DecodeJoin lets four seat wishes through, so for a decoded join the default case is kSeatAny:
// Role::None goes to the core, which finds the free seat.
table::Role RoleForSeat(uint8_t seat) {
  switch (seat) {
    case kSeatRed: return table::Role::Red;
    case kSeatBlack: return table::Role::Black;
    case kSeatWatch: return table::Role::Watcher;
    default: return table::Role::None;
  }
}

}  // namespace

// The three numbers of a TimeRule are game, step and read time in milliseconds: 600000, 180000,
// 15000 reach a hall client as 600, 180 and 15 seconds.
EndSettings DefaultEndSettings(Build build) {
  EndSettings s;
  s.build = build;
  s.options.rule = table::TimeRule{1200000, 180000, 30000};
  if (build == Build::Hall) {
    s.options.rule = table::TimeRule{600000, 180000, 15000};  // what the time dialog proposes
    s.options.negotiation = table::Negotiation::ProposeAndAnswer;
    s.options.negotiationRounds = 1;  // a refusal dismisses the game
  }
  s.room.name = "Dravo";
  s.room.roomId = 1;
  return s;
}

// The session keeps a reference to m_Settings, not a copy, so this end must outlive the sessions
// it opens.
std::unique_ptr<table::EndSession> Kerrow25End::Open(const table::EndContext& context) {
  return std::make_unique<EndSession>(context, m_Settings);
}

EndSession::EndSession(const table::EndContext& context, const EndSettings& settings)
    : m_Ctx(context), m_Settings(settings), m_Build(settings.build) {}

// Join hands the core a reference to this object as a participant, so it has to leave the table
// before it is gone.
EndSession::~EndSession() {
  table::LeaveTable(m_Ctx.core, m_Id);
}

// A connection that never got a participant id ends without this log line.
void EndSession::OnClosed(table::CloseReason reason) {
  if (m_Id != table::kNoParticipant) Log("connection ended (" + std::string(table::ToString(reason)) + ")");
  table::LeaveTable(m_Ctx.core, m_Id);
  m_Stage = Stage::Gone;
}

void EndSession::Log(const std::string& line) const {
  m_Ctx.log(table::ConnectionLine("kerrow25", m_Ctx.connection, m_UserId, line));
}

// A frame that is no message of this table drops the connection.
void EndSession::Drop(const std::string& why) {
  // The stage turns Gone before the table is left and the connection closed, so OnFrame ignores
  // whatever the client still sends.
  Log("bad frame: " + why + "; connection dropped");
  m_Stage = Stage::Gone;
  table::LeaveTable(m_Ctx.core, m_Id);
  m_Ctx.sender.Close(m_Ctx.connection);
}

// The first frame must be the join. After it the main type alone decides whether the host's
// decoder or the game's reads the frame; both can still drop the connection.
void EndSession::OnFrame(std::span<const std::uint8_t> frame) {
  if (m_Stage == Stage::Gone) return;
  Head head;
  if (!ReadHead(frame, head)) return Drop("shorter than a header (" + std::to_string(frame.size()) + " bytes)");
  // The size word must match exactly, so two messages glued together in one frame are dropped as
  // well as a cut one.
  if (head.size != frame.size()) {
    return Drop("size word " + std::to_string(head.size) + " in a frame of " + std::to_string(frame.size()) + " bytes");
  }
  if (m_Stage == Stage::Join) return Join(frame);
  if (head.mainType == kerrow25::kHostMainType) return HostMessage(frame);
  GameMessage(frame);
}

void EndSession::Join(ByteView frame) {
  JoinRequest join;
  std::string why;
  if (!DecodeJoin(frame, join, why)) return Drop(why);
  // The bound also keeps the cast to int32_t below from changing the number, as long as maxTable
  // itself fits.
  if (join.table > m_Settings.maxTable) return Drop("join of table " + std::to_string(join.table));
  m_UserId = join.userId;
  m_Table = static_cast<int32_t>(join.table);
  table::TableCore& core = m_Ctx.core;
  core.EnsureTable(m_Table, m_Settings.options);
  const bool hall = m_Build == Build::Hall;
  table::Capabilities caps{true, true, true, hall, hall};
  const std::string name = join.name.empty() ? "user " + std::to_string(join.userId) : join.name;
  m_Stage = Stage::In;
  // The room goes out before the core hears of the client, so HOST_MSG_ROOM precedes the seat
  // messages that core.Join sets off.
  SendHost(kerrow25::HostRoom{m_Settings.room});
  m_Id = core.Add(*this, table::ParticipantInfo{name, static_cast<int32_t>(join.userId), false, caps});
  const table::Refusal refused = core.Join(m_Id, m_Table, RoleForSeat(join.seat));
  // A refused seat, for example one already taken, is no bad frame: it has its own log line, but
  // the session ends in the same way as in Drop.
  if (refused != table::Refusal::None) {
    Log("join of table " + std::to_string(m_Table) + " seat " + std::to_string(join.seat) + " refused (" +
        std::string(table::ToString(refused)) + ")");
    table::LeaveTable(core, m_Id);
    m_Stage = Stage::Gone;
    m_Ctx.sender.Close(m_Ctx.connection);
    return;
  }
  Log("\"" + Printable(name) + "\" at table " + std::to_string(m_Table) + " as " +
      std::string(table::ToString(m_Role)));
}

// A ready of 0 and a watcher's chat are ignored without an answer; a host message of another kind
// drops the connection.
void EndSession::HostMessage(ByteView frame) {
  kerrow25::HostMessage message;
  std::string why;
  if (!kerrow25::DecodeHostMessage(frame.data(), frame.size(), message, why)) return Drop(why);
  if (const auto* ready = std::get_if<kerrow25::HostReady>(&message)) {
    if (ready->ready) m_Ctx.core.Ready(m_Id);
    return;
  }
  if (const auto* chat = std::get_if<kerrow25::HostChat>(&message)) {
    if (IsPlayer()) m_Ctx.core.Chat(m_Id, chat->text);
    return;
  }
  // Reading frame[3] is in range because OnFrame has already found a whole four-byte header.
  Drop(std::string(kerrow25::HostMessageName(frame[3])) + " is no client's message");
}

void EndSession::GameMessage(ByteView frame) {
  ClientMessage m;
  std::string why;
  if (!ReadClientMessage(m_Build, frame, m, why)) return Drop(why);
  table::TableCore& core = m_Ctx.core;
  const uint8_t s = m.subId;
  // When the core refuses a request, the requester gets the same message as if the opponent had
  // said no: 33 for a draw, 49 for an undo.
  auto request = [&](table::RequestKind kind, table::RequestArgs args, uint8_t refusal) {
    if (core.Request(m_Id, kind, args) != table::Refusal::None) Send(Empty(m_Build, refusal));
  };
  switch (s) {
    case sub::C_PLAYCHESS: {
      const table::Move move{m.move.from.x, m.move.from.y, m.move.to.x, m.move.to.y};
      // A refused player gets the whole game again to put its board right; a watcher's move
      // attempt is refused without an answer.
      if (core.PlayMove(m_Id, move) != table::Refusal::None && IsPlayer()) Resync();
      return;
    }
    case sub::C_GIVEUP: core.Resign(m_Id); return;
    case sub::C_AGR_CHANGESEAT:
    case sub::C_NOT_CHANGESEAT: core.Answer(m_Id, table::RequestKind::SeatChange, s == sub::C_AGR_CHANGESEAT); return;
    case sub::C_SETTIME: {
      if (m.Cancels()) {
        core.DismissNegotiation(m_Id);
        return;
      }
      table::RequestArgs args;
      // The client sends seconds, the core takes milliseconds. Widening to int64_t before the
      // multiplication matters, since a large 32-bit count of seconds times 1000 would overflow 32
      // bits.
      args.proposal.rule = table::TimeRule{int64_t{m.game} * 1000, int64_t{m.step} * 1000, int64_t{m.read} * 1000};
      core.Request(m_Id, table::RequestKind::TimeRule, args);
      return;
    }
    case sub::C_SETTIME_ANSWER: core.Answer(m_Id, table::RequestKind::TimeRule, m.flag == 1); return;
    // The reader does not limit this flag, so a value other than 1 counts as no.
    case sub::C_LONGTIMEDOIT_ANSWER: core.AnswerWarning(m_Id, m.flag == 1); return;
    default: break;
  }
  if (s == sub::DRAW_REQUEST) return request(table::RequestKind::Draw, {}, sub::DRAW_REQUEST + 1);
  if (s == sub::UNDO_REQUEST) {
    table::RequestArgs args;
    args.undoPlies = 2;  // the clients take back two half-moves
    return request(table::RequestKind::Undo, args, sub::UNDO_REQUEST + 1);
  }
  // The answers follow the request's id: +1 refuses, +2 agrees, so the comparison with +2 is the
  // yes or no handed to the core.
  if (s == sub::DRAW_REQUEST + 1 || s == sub::DRAW_REQUEST + 2) {
    core.Answer(m_Id, table::RequestKind::Draw, s == sub::DRAW_REQUEST + 2);
    return;
  }
  if (s == sub::UNDO_REQUEST + 1 || s == sub::UNDO_REQUEST + 2) {
    core.Answer(m_Id, table::RequestKind::Undo, s == sub::UNDO_REQUEST + 2);
    return;
  }
}

}  // namespace kerrow25::server

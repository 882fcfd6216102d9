// The KerrowV2 end's session: the host's packets in, turned into calls of the table core.
#include "hosts/kerrowv2/server/end_session.h"

namespace kerrowv2::server {

namespace {

// Outside text in a log line: printable ASCII, the rest as '?', cut at `max` bytes.
std::string Printable(const std::string& text, size_t max = 120) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < max; ++i) {
    // Where char is signed, bytes from 0x80 up are negative; the cast makes the range test hold
    // for them. Line breaks turn into '?' too, so outside text cannot start a log line of its own.
    const auto c = static_cast<unsigned char>(text[i]);
    out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (text.size() > max) out += "...";
  return out;
}

// Login lets only -1, 0 and 1 through, so a watcher is asked for with -1.
table::Role RoleForChair(int32_t chair) {
  return chair == 0 ? table::Role::Red : chair == 1 ? table::Role::Black : table::Role::Watcher;
}

}  // namespace

// The settings are kept by reference and have to outlive the session.
EndSession::EndSession(const table::EndContext& context, const EndSettings& settings)
    : m_Ctx(context), m_Settings(settings) {}

// The core was given this object as a participant, so the session has to leave before its memory
// goes, even if OnClosed was not called.
EndSession::~EndSession() {
  table::LeaveTable(m_Ctx.core, m_Id);
}

void EndSession::OnClosed(table::CloseReason reason) {
  if (m_Id != table::kNoParticipant) Log("connection ended (" + std::string(table::ToString(reason)) + ")");
  table::LeaveTable(m_Ctx.core, m_Id);
  m_Stage = Stage::Gone;
}

void EndSession::Log(const std::string& line) const {
  m_Ctx.log(table::ConnectionLine("kerrowv2", m_Ctx.connection, m_UserId, line));
}

void EndSession::Unreadable(ByteView frame, const std::string& what) {
  Log("unreadable " + what + " (" + std::to_string(frame.size()) + " bytes), dropped");
}

// Until a login arrives, other packets are logged and dropped and the stage stays Login, so a
// login may still follow. Joining lasts only while Login itself runs.
void EndSession::OnFrame(std::span<const std::uint8_t> frame) {
  if (m_Stage == Stage::Gone || m_Stage == Stage::Joining) return;
  const uint32_t type = HallPacketType(frame);
  if (m_Stage == Stage::Login) {
    if (type == kLoginReq) return Login(frame);
    return Unreadable(frame, "packet of type " + std::to_string(type) + " before the login");
  }
  switch (type) {
    case kGameStartReq: m_Ctx.core.Ready(m_Id); return;
    case kGameEnterReq: return Enter(frame);
    case kGameLogic: return GameMessage(frame);
    case kChatMessageReq: return Chat(frame);
    case kEnableWatchReq: {
      EnableWatchReq r;
      if (!Decode(frame, r)) return Unreadable(frame, "watch switch");
      Log(r.enabled ? "allows watchers" : "refuses watchers (this server does not ask)");
      return;
    }
    case kGameTextReq: {
      GameTextReq r;
      if (!Decode(frame, r)) return Unreadable(frame, "game text");
      Log("game text " + std::to_string(static_cast<int>(r.value)) + " \"" + Printable(r.text) + "\" ignored");
      return;
    }
    case kClientLogReq: {
      ClientLogReq r;
      if (!Decode(frame, r)) return Unreadable(frame, "client log");
      Log("client log: " + Printable(r.heading) + " " + Printable(r.text, 400));
      return;
    }
    case kLoginReq: Log("second login ignored"); return;
    default: Unreadable(frame, "packet of type " + std::to_string(type)); return;
  }
}

// The order is check, add, join, acknowledge, then release what the join produced. A failure at
// any check ends in Refuse, which closes the connection.
void EndSession::Login(ByteView frame) {
  LoginReq req;
  if (!Decode(frame, req)) return Refuse(1, "unreadable login");
  // Set before the range test so that the log line of a refusal already carries the user id.
  m_UserId = req.userId;
  if (req.userId <= 0 || req.table < 0 || req.table > m_Settings.maxTable || req.chair < -1 || req.chair > 1)
    return Refuse(1, "login at table " + std::to_string(req.table) + " chair " + std::to_string(req.chair) +
                         ": out of range");
  table::TableCore& core = m_Ctx.core;
  // Has to come before FindTable, whose result is used below without a null test.
  core.EnsureTable(req.table, m_Settings.options);
  const table::TableState* t = core.FindTable(req.table);
  // Players and watchers are searched alike, so one user id cannot be at this table twice; other
  // tables are not looked at. An empty seat is skipped by its zero id.
  std::vector<table::ParticipantId> present = {t->red, t->black};
  present.insert(present.end(), t->watchers.begin(), t->watchers.end());
  for (table::ParticipantId other : present) {
    const table::ParticipantInfo* info = other ? core.Info(other) : nullptr;
    if (info && info->userId == req.userId) return Refuse(3, "already at table " + std::to_string(req.table));
  }
  m_Name = req.userName.empty() ? "user " + std::to_string(req.userId) : req.userName;
  m_Table = req.table;
  table::Capabilities caps;  // draw and undo; no seat change, no time rules, no warnings
  m_Id = core.Add(*this, table::ParticipantInfo{m_Name, req.userId, false, caps});
  // Must change before Join: at stage Login, Out would drop the packets for notices that arrive
  // during the call, while at Joining it keeps them.
  m_Stage = Stage::Joining;
  if (core.Join(m_Id, req.table, RoleForChair(req.chair)) != table::Refusal::None) {
    table::LeaveTable(core, m_Id);
    // What the failed join queued must not be sent with the refusal.
    m_BeforeAck.clear();
    return Refuse(2, "chair " + std::to_string(req.chair) + " of table " + std::to_string(req.table) +
                         " is not free");
  }
  // The role is taken from the core and not from the request, and the chair sent back follows from
  // it.
  m_Role = core.RoleOf(m_Id);
  m_Chair = m_Role == table::Role::Black ? 1 : 0;  // a watcher watches chair 0
  m_Stage = Stage::In;
  LoginAck ack;
  ack.result = 0;
  ack.gameName = m_Settings.gameName;
  ack.serverName = m_Settings.serverName;
  ack.text1 = m_Settings.text1, ack.text2 = m_Settings.text2, ack.text3 = m_Settings.text3;
  ack.valueList = m_Settings.valueList;
  ack.seatCount = 2;
  ack.serverId = m_Settings.serverId;
  ack.userId = m_UserId, ack.table = m_Table, ack.chair = m_Chair;
  Send(Encode(ack));
  SendTableValue(core.FindTable(m_Table)->Running() ? 1 : 0);
  // The stage is In by now, so Out sends the waiting records and moves the game packets on to
  // m_HeldGame, where they stay until Enter.
  auto waiting = std::move(m_BeforeAck);
  m_BeforeAck.clear();
  for (auto& [packet, kind] : waiting) Out(std::move(packet), kind);
  Log("\"" + Printable(m_Name) + "\" at table " + std::to_string(m_Table) + " chair " + std::to_string(m_Chair) +
      " as " + std::string(table::ToString(m_Role)));
}

void EndSession::Refuse(int32_t result, const std::string& why) {
  Log("login refused (" + std::to_string(result) + "): " + why);
  LoginAck ack;
  ack.result = result;
  // Goes through Send because Out would drop the answer at stage Login and only store it at
  // Joining.
  Send(Encode(ack));
  m_Stage = Stage::Gone;
  m_Ctx.sender.Close(m_Ctx.connection);
}

void EndSession::Enter(ByteView frame) {
  GameEnterReq r;
  if (!Decode(frame, r)) return Unreadable(frame, "game entry");
  if (static_cast<int32_t>(r.table) != m_Table)
    return Log("game entry for table " + std::to_string(static_cast<int32_t>(r.table)) + " ignored");
  if (m_Entered) return Resync();  // a new game window: it needs the game again
  // From here on Out no longer holds game packets. The queued ones leave oldest first, so the
  // client sees the start of a game before its moves.
  m_Entered = true;
  while (!m_HeldGame.empty()) {
    Send(m_HeldGame.front());
    m_HeldGame.pop_front();
  }
}

void EndSession::Chat(ByteView frame) {
  ChatMessageReq r;
  if (!Decode(frame, r)) return Unreadable(frame, "chat");
  if (!IsPlayer()) return Log("chat from a watcher dropped");
  // An empty text is ignored without a log line.
  if (!r.text.empty()) m_Ctx.core.Chat(m_Id, r.text);
}

void EndSession::GameMessage(ByteView frame) {
  GameLogic logic;
  if (!Decode(frame, logic)) return Unreadable(frame, "game message");
  const std::string name = "306/" + std::to_string(logic.subType);
  if (static_cast<int32_t>(logic.table) != m_Table)
    return Log(name + " for table " + std::to_string(static_cast<int32_t>(logic.table)) + " dropped");
  table::TableCore& core = m_Ctx.core;
  const ByteView payload(logic.payload);
  switch (logic.subType) {
    case game::kMove: return PlayMove(payload);
    case game::kRepentRequest:
      // When the core turns the request down, the client gets the same message as for a refusal by
      // the opponent, so its question does not stay open. Draw requests work the same way.
      if (core.Request(m_Id, table::RequestKind::Undo) != table::Refusal::None)
        SendGame(game::kRepentRefused, {});
      return;
    case game::kRepentAnswer: {
      game::Answer a;
      if (!game::DecodeRepentAnswer(payload, a)) return Unreadable(frame, name);
      core.Answer(m_Id, table::RequestKind::Undo, a.agree);
      return;
    }
    case game::kDrawRequest:
      if (core.Request(m_Id, table::RequestKind::Draw) != table::Refusal::None) SendGame(game::kDrawRefused, {});
      return;
    case game::kDrawAnswer: {
      game::Answer a;
      if (!game::DecodeDrawAnswer(payload, a)) return Unreadable(frame, name);
      core.Answer(m_Id, table::RequestKind::Draw, a.agree);
      return;
    }
    case game::kResign: core.Resign(m_Id); return;
    case game::kResultReached: {
      // The client repeats it while its board holds a result; only a game in progress counts.
      const table::TableState* t = core.FindTable(m_Table);
      if (!t || !t->Running() || !IsPlayer()) return;
      Log("the client's board holds a result: claimed as mate");
      // The message becomes a claim and ends nothing by itself; a game over goes out only from
      // OnResult.
      core.Claim(m_Id, table::RuleClaim{table::ClaimKind::Mated, 0, {}});
      return;
    }
    case game::kSetGameType: {
      game::GameType g;
      if (!game::Decode(payload, g)) return Unreadable(frame, name);
      Log("game type " + std::to_string(g.gameType) + " ignored (the table plays normal games)");
      return;
    }
    default: Log(name + " unknown, dropped"); return;
  }
}

// A move is first compared with the session's own board and then left to the core. The client gets
// a turn message back only if the move is refused while it is this side's turn.
void EndSession::PlayMove(ByteView payload) {
  game::Move m;
  if (!game::Decode(payload, m)) return Log("unreadable move (" + std::to_string(payload.size()) + " bytes), dropped");
  const table::Move move{m.from.column, m.from.row, m.to.column, m.to.row};
  table::TableCore& core = m_Ctx.core;
  const table::Side side = table::SideOf(m_Role);
  // Looks the table up afresh on each call, because the core may have changed it in between. Null
  // also covers watchers, whose side is None.
  auto myTurn = [&]() -> const table::TableState* {
    const table::TableState* t = core.FindTable(m_Table);
    const bool mine = t && t->Running() && t->game->phase == table::Phase::Playing && side != table::Side::None &&
                      t->game->ToMove() == side;
    return mine ? t : nullptr;
  };
  // Repeats the turn with the clocks as they stand now; this is the only reply to a refused move.
  auto unlock = [&](const table::TableState* t) {
    SendTurn(t->game->clock.Snapshot(core.Clock().NowMs()));
  };
  if (const table::TableState* t = myTurn(); t && move.OnBoard()) {
    const game::Cell own = m_Board.At(move.fromRow, move.fromCol);
    if (own.side != static_cast<uint8_t>(side)) {
      Log("move " + table::ToString(move) + " from a square without a piece of " +
          std::string(table::ToString(side)) + " refused");
      return unlock(t);
    }
    // A difference here is only logged: the piece the client names does not count, and the move
    // still goes to the core.
    if (own.type != m.from.type || own.side != m.from.side)
      Log("move " + table::ToString(move) + ": the client's board holds another piece there");
  }
  // Moves out of turn or off the board skip the check above and are judged here. After a refusal
  // out of turn, myTurn gives null and nothing is sent.
  if (core.PlayMove(m_Id, move) != table::Refusal::None)
    if (const table::TableState* t = myTurn()) unlock(t);
}

}  // namespace kerrowv2::server

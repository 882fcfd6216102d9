#include "tools/dravo-table/kv2_raw_seat.h"

#include "hosts/kerrowv2/server/hall_packets.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/game_msg_senders.h"
#include "kv2/client/testing/game_services_stub.h"
#include "tools/dravo-table/kv2_board.h"

namespace dravo_table {

namespace {

namespace hall = kerrowv2::server;
using Bytes = std::vector<std::uint8_t>;

std::string CellText(const BoardCell& c) {
  return "(" + std::to_string(c.row) + "," + std::to_string(c.column) + " side " + std::to_string(c.side) +
         " piece " + std::to_string(c.type) + ")";
}

class RawSession {
 public:
  RawSession(table::ClientLink& link, const SeatPlan& plan) : m_Link(link), m_Plan(plan) {}
  SeatReport Run();

 private:
  bool Fail(const std::string& why) {
    if (m_Report.failure.empty()) m_Report.failure = why;
    return false;
  }
  std::string AtPly() const { return " at ply " + std::to_string(m_Report.record.size()); }
  bool IsPlayer() const { return m_Plan.role != table::Role::Watcher; }
  int OwnSide() const { return m_Plan.role == table::Role::Black ? SIDE_BLACK : SIDE_RED; }
  bool Receive(Bytes& frame);
  bool Send(const Bytes& packet) { return m_Link.Send(packet) || Fail("the server took no more packets" + AtPly()); }
  bool SendGame(uint32_t subType, const Bytes& payload) {
    return Send(hall::Encode(hall::GameLogic{0, static_cast<uint32_t>(m_Plan.table), subType, payload}));
  }
  bool SendClient(void (*sender)(IGameServices*)) {
    kv2::testing::GameServicesStub services;
    sender(&services);
    for (const auto& m : services.sent)
      if (!SendGame(m.subType, m.payload)) return false;
    return true;
  }
  bool Login();
  bool Handle(const Bytes& frame);
  bool HandleGame(const hall::GameLogic& logic);
  bool TakeMove(const BoardCell& from, const BoardCell& to, int side);
  bool Act();

  table::ClientLink& m_Link;
  const SeatPlan& m_Plan;
  SeatReport m_Report;
  Kv2Board m_Board;
  bool m_Started = false, m_TurnOpen = false, m_Sent = false, m_Ended = false, m_OfferedDraw = false;
  bool m_Stopped = false;
};

bool RawSession::Receive(Bytes& frame) {
  const auto slice = std::chrono::milliseconds(100);
  std::chrono::milliseconds waited{0};
  for (;;) {
    switch (m_Link.Receive(frame, slice)) {
      case table::ClientLink::Status::Frame: return true;
      case table::ClientLink::Status::Closed: return Fail("the connection to the server closed" + AtPly());
      case table::ClientLink::Status::Timeout: break;
    }
    waited += slice;
    if (m_Plan.interrupt)
      if (std::string why = m_Plan.interrupt(); !why.empty()) return Fail(why);
    if (waited >= m_Plan.watchdog)
      return Fail("seat hung: nothing from the server for " + std::to_string(waited.count()) + " ms" + AtPly());
  }
}

bool RawSession::Login() {
  const int32_t chair = m_Plan.role == table::Role::Red ? 0 : m_Plan.role == table::Role::Black ? 1 : -1;
  if (!Send(hall::Encode(hall::LoginReq{m_Plan.name, m_Plan.userId, m_Plan.table, chair}))) return false;
  Bytes frame;
  if (!Receive(frame)) return false;
  hall::LoginAck ack;
  if (!hall::Decode(frame, ack)) return Fail("the server's first packet is no login answer");
  if (ack.result != 0) return Fail("login refused (" + std::to_string(ack.result) + ")");
  if (ack.gameName != "Dravo" || ack.seatCount != 2 || ack.userId != m_Plan.userId || ack.table != m_Plan.table ||
      ack.chair != std::max(chair, 0))
    return Fail("the login answer names another room or seat");
  if (!Send(hall::Encode(hall::GameEnterReq{static_cast<uint32_t>(m_Plan.table)}))) return false;
  return !IsPlayer() || Send(hall::EncodeBare(hall::kGameStartReq));
}

SeatReport RawSession::Run() {
  if (!Login()) return m_Report;
  Bytes frame;
  while (!(m_Report.gameOver && m_Stopped)) {
    if (!Receive(frame) || !Handle(frame) || !Act()) break;
  }
  return m_Report;
}

bool RawSession::Handle(const Bytes& frame) {
  switch (hall::HallPacketType(frame)) {
    case hall::kGameLogic: {
      hall::GameLogic logic;
      if (!hall::Decode(frame, logic)) return Fail("unreadable 306" + AtPly());
      if (static_cast<int32_t>(logic.table) != m_Plan.table)
        return Fail("306/" + std::to_string(logic.subType) + " for table " + std::to_string(logic.table));
      return HandleGame(logic);
    }
    case hall::kGameStop: m_Stopped = true; return true;
    default: return true;  // records, chat: a raw client keeps no host records
  }
}

template <typename Msg>
bool Extract(const Bytes& payload, bool (*reader)(CGameMsgBuffer&, Msg&), Msg& msg) {
  try {
    msg = ExtractGameMessage(payload.data(), static_cast<int>(payload.size()), reader);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

bool RawSession::HandleGame(const hall::GameLogic& logic) {
  const std::string name = "306/" + std::to_string(logic.subType);
  const Bytes& p = logic.payload;
  switch (logic.subType) {
    case MSG_GAME_START: {
      MsgGameStart m;
      if (!Extract(p, ReadMsgGameStart, m)) return Fail("unreadable " + name);
      if (m.firstSide != SIDE_RED || m.ownSide != OwnSide())
        return Fail("the game starts with own side " + std::to_string(m.ownSide));
      m_Board.Reset();
      m_Started = true;
      return true;
    }
    case MSG_GAME_STATE: {
      MsgGameState m;
      if (!Extract(p, ReadMsgGameState, m)) return Fail("unreadable " + name);
      m_Board.Reset();
      m_Report.record.clear();
      int side = SIDE_RED;
      for (const MoveRecord& r : m.state.moves) {
        if (!TakeMove(r.from, r.to, side)) return false;
        side = OpponentOf(side);
      }
      m_Started = true;
      return true;
    }
    case MSG_TIME_RULE: {
      MsgTimeRule m;
      if (!Extract(p, ReadMsgTimeRule, m)) return Fail("unreadable " + name);
      m_TurnOpen = true;
      return true;
    }
    case MSG_MOVE_NOTIFY: {
      MsgMoveNotify m;
      if (!Extract(p, ReadMsgMoveNotify, m)) return Fail("unreadable " + name + AtPly());
      m_TurnOpen = m_Sent = false;
      return TakeMove(m.from, m.to, m.side);
    }
    case MSG_DRAW_ASK: {
      const bool agree = m_Plan.end == EndMode::Draw && m_Report.record.size() == m_Plan.game->moves.size();
      return SendClient(agree ? +[](IGameServices* s) { SendDrawAnswer(s, true); }
                              : +[](IGameServices* s) { SendDrawAnswer(s, false); });
    }
    case MSG_REPENT_ASK: return SendClient(+[](IGameServices* s) { SendRepentAnswer(s, false); });
    case MSG_UNDO: return Fail("a take-back nobody asked for" + AtPly());
    case MSG_DRAW_REFUSED:
      return m_OfferedDraw ? Fail("the draw offer was refused" + AtPly()) : true;
    case MSG_GAME_OVER: {
      MsgGameOver m;
      if (!Extract(p, ReadMsgGameOver, m)) return Fail("unreadable " + name);
      m_Report.gameOver = true;
      switch (m.resultType) {
        case 1: m_Report.result = SeenResult::RedWins; break;
        case 2: m_Report.result = SeenResult::BlackWins; break;
        case 3: m_Report.result = SeenResult::Draw; break;
        case 5: m_Report.result = SeenResult::PlayerLeft; break;
        default: m_Report.result = SeenResult::NoResult; break;
      }
      return true;
    }
    default: return true;
  }
}

bool RawSession::TakeMove(const BoardCell& from, const BoardCell& to, int side) {
  const size_t ply = m_Report.record.size();
  const table::Move move{static_cast<uint8_t>(from.column), static_cast<uint8_t>(from.row),
                         static_cast<uint8_t>(to.column), static_cast<uint8_t>(to.row)};
  const std::string at = " at ply " + std::to_string(ply + 1);
  if (side != m_Board.SideToMove()) return Fail("a move of side " + std::to_string(side) + " out of turn" + at);
  if (ply >= m_Plan.game->moves.size()) return Fail("a move past the end of the game" + at);
  if (!(move == m_Plan.game->moves[ply]))
    return Fail("relayed " + table::ToString(move) + ", the game has " + m_Plan.game->texts[ply] + at);
  const BoardCell ownFrom = m_Board.Cell(from.row, from.column), ownTo = m_Board.Cell(to.row, to.column);
  if (!(ownFrom == from) || ownTo.side != to.side || ownTo.type != to.type)
    return Fail("the server's cells " + CellText(from) + " " + CellText(to) + " differ from the client's board " +
                CellText(ownFrom) + " " + CellText(ownTo) + at);
  const auto played = m_Board.Play(move);
  if (!played) return Fail("the client's rules refuse " + table::ToString(move) + at);
  PlyRecord r{static_cast<int>(ply + 1), move, side == SIDE_RED ? table::Side::Red : table::Side::Black,
              played->notation};
  m_Report.record.push_back(r);
  if (m_Plan.onPly) m_Plan.onPly(r);
  return true;
}

bool RawSession::Act() {
  if (!IsPlayer() || !m_Started || !m_TurnOpen || m_Sent || m_Report.gameOver || m_Board.SideToMove() != OwnSide())
    return true;
  m_Sent = true;
  const size_t ply = m_Report.record.size();
  if (ply < m_Plan.game->moves.size()) {
    const table::Move& m = m_Plan.game->moves[ply];
    CGameMsgBuffer buffer;
    buffer.WriteCell(m_Board.Cell(m.fromRow, m.fromCol)).WriteCell(m_Board.Cell(m.toRow, m.toCol));
    return SendGame(MSG_MOVE, Bytes(buffer.Data(), buffer.Data() + buffer.Size()));
  }
  if (m_Ended) return true;
  m_Ended = true;
  if (m_Plan.end == EndMode::Draw) {
    m_OfferedDraw = true;
    return SendClient(SendDrawRequest);
  }
  return SendClient(SendResign);
}

}  // namespace

SeatReport Kv2RawSeat::Play(table::ClientLink& link, const SeatPlan& plan) { return RawSession(link, plan).Run(); }

}  // namespace dravo_table

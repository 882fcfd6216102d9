#include "hosts/kerrowv2/server/testing/end_table.h"

#include <cstdio>
#include <stdexcept>

#include "kv2/client/game_messages.h"
#include "kv2/client/testing/game_services_stub.h"

namespace kerrowv2::server::testing {

namespace {

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string CellText(const BoardCell& c) {
  return "r" + std::to_string(c.row) + "c" + std::to_string(c.column) + ":" + std::to_string(c.side) + "/" +
         std::to_string(c.type);
}

std::string ClocksText(const float (&clocks)[CLOCK_COUNT]) {
  std::string s = "clocks";
  for (float f : clocks) s += " " + Num(f);
  return s;
}

template <typename Msg>
bool Read(const Bytes& payload, bool (*reader)(CGameMsgBuffer&, Msg&), Msg& msg, int* left = nullptr) {
  CGameMsgBuffer buffer;
  if (!LoadPayload(buffer, payload.data(), static_cast<int>(payload.size()))) return false;
  if (!reader(buffer, msg) || buffer.HasError()) return false;
  if (left) *left = buffer.Remaining();
  return true;
}

std::string DescribeGame(const GameLogic& g) {
  const std::string head = "306/" + std::to_string(g.subType);
  const std::string table = g.table == static_cast<uint32_t>(kTable) ? "" : " table " + std::to_string(g.table);
  std::string body;
  bool ok = true;
  switch (g.subType) {
    case MSG_GAME_START: {
      MsgGameStart m;
      if ((ok = Read(g.payload, ReadMsgGameStart, m)))
        body = " first " + std::to_string(m.firstSide) + " own " + std::to_string(m.ownSide) + " times " +
               Num(m.gameTime) + " " + Num(m.stepTime) + " " + Num(m.limitTime);
      break;
    }
    case MSG_TIME_RULE: {
      MsgTimeRule m;
      if ((ok = Read(g.payload, ReadMsgTimeRule, m))) body = " " + ClocksText(m.clocks);
      break;
    }
    case MSG_MOVE_NOTIFY: {
      MsgMoveNotify m;
      if ((ok = Read(g.payload, ReadMsgMoveNotify, m)))
        body = " side " + std::to_string(m.side) + " " + CellText(m.from) + " " + CellText(m.to) + " " +
               ClocksText(m.clocks);
      break;
    }
    case MSG_GAME_STATE: {
      MsgGameState m;
      if ((ok = Read(g.payload, ReadMsgGameState, m))) {
        body = " own " + std::to_string(m.ownSide) + " first " + std::to_string(m.state.firstSide) + " moves";
        for (const MoveRecord& r : m.state.moves)
          body += " " + CellText(r.from) + ">" + CellText(r.to) + "@" + std::to_string(r.elapsedSeconds);
        body += " " + ClocksText(m.state.clocks);
      }
      break;
    }
    case MSG_GAME_OVER: {
      MsgGameOver m;
      if ((ok = Read(g.payload, ReadMsgGameOver, m)))
        body = " result " + std::to_string(m.resultType) + " red " + std::to_string(m.redValue) + " black " +
               std::to_string(m.blackValue);
      break;
    }
    case MSG_REPENT_ASK:
    case MSG_UNDO:
    case MSG_DRAW_ASK: {  // the client reads the draw offer's one value as a count too
      MsgCount m;
      if ((ok = Read(g.payload, ReadMsgCount, m))) body = " " + std::to_string(m.count);
      break;
    }
    case MSG_REPENT_REFUSED:
    case MSG_DRAW_REFUSED: {
      MsgEmpty m;
      ok = Read(g.payload, ReadMsgEmpty, m);
      break;
    }
    default: body = " (" + std::to_string(g.payload.size()) + " bytes)"; break;
  }
  return head + table + (ok ? body : " unreadable");
}

}  // namespace

table::Move M(const char* text) {
  const std::string s(text);
  if (s.size() != 4) throw std::invalid_argument("move text " + s);
  return table::Move{static_cast<uint8_t>(s[0] - 'a'), static_cast<uint8_t>(9 - (s[1] - '0')),
                     static_cast<uint8_t>(s[2] - 'a'), static_cast<uint8_t>(9 - (s[3] - '0'))};
}

std::string Describe(ByteView packet) {
  const uint32_t type = HallPacketType(packet);
  switch (type) {
    case kLoginAck: {
      LoginAck a;
      if (!Decode(packet, a)) break;
      if (a.result != 0) return "2 refused " + std::to_string(a.result);
      return "2 ok " + a.gameName + " seats " + std::to_string(a.seatCount) + " user " + std::to_string(a.userId) +
             " table " + std::to_string(a.table) + " chair " + std::to_string(a.chair);
    }
    case kSeatUserNot: {
      SeatUserNot s;
      if (!Decode(packet, s)) break;
      return "132 table " + std::to_string(s.table) + " chair " + std::to_string(s.chair) + " state " +
             std::to_string(s.state) + " user " + std::to_string(s.userId) + " " + s.name;
    }
    case kUserStateNot: {
      UserStateNot s;
      if (!Decode(packet, s)) break;
      return "154 user " + std::to_string(s.userId) + " state " + std::to_string(s.state);
    }
    case kUserGameStateNot: {
      UserGameStateNot s;
      if (!Decode(packet, s)) break;
      return "165 table " + std::to_string(s.table) + " game " + std::to_string(s.gameValue);
    }
    case kGameStart:
    case kGameScene: {
      GameStartNot s;
      if (!Decode(packet, s)) break;
      return std::to_string(type) + " table " + std::to_string(s.table) + " " + std::to_string(s.first) + " " +
             std::to_string(s.second);
    }
    case kGameStop: {
      GameTableNot s;
      if (!Decode(packet, s)) break;
      return "304 table " + std::to_string(s.table);
    }
    case kRoomChatMessageAck: {
      RoomChatMessageAck c;
      if (!Decode(packet, c)) break;
      return "136 user " + std::to_string(c.senderId) + " " + c.text1 + ": " + c.text2;
    }
    case kGameLogic: {
      GameLogic g;
      if (!Decode(packet, g)) break;
      return DescribeGame(g);
    }
    default: return std::to_string(type) + " (" + std::to_string(packet.size()) + " bytes)";
  }
  return std::to_string(type) + " unreadable";
}

EndTable::EndTable(EndSettings settings)
    : m_End(std::move(settings)),
      m_Server(core, m_End, [this](std::string_view line) { log.emplace_back(line); }),
      m_Transport(m_Server, {}, [this](std::string_view line) { log.emplace_back(line); }) {
  m_Server.SetSender(m_Transport);
  m_Board.NewGame(SIDE_RED, 1200, 60, 30);
}

std::size_t EndTable::Connect() {
  m_Hosts.push_back(m_Transport.Connect());
  m_Transport.Pump();
  return m_Hosts.size() - 1;
}

std::size_t EndTable::AddHost(int32_t chair, int32_t userId, const std::string& name, bool enter) {
  const std::size_t host = Connect();
  Send(host, Encode(LoginReq{name, userId, kTable, chair}));
  if (enter) Enter(host);
  return host;
}

void EndTable::Send(std::size_t host, const Bytes& packet) {
  m_Hosts.at(host)->Send(packet);
  m_Transport.Pump();
}

void EndTable::Enter(std::size_t host) { Send(host, Encode(GameEnterReq{static_cast<uint32_t>(kTable)})); }

void EndTable::Ready(std::size_t host) { Send(host, EncodeBare(kGameStartReq)); }

void EndTable::Game(std::size_t host, uint32_t subType, const Bytes& payload, int32_t table) {
  Send(host, Encode(GameLogic{0, static_cast<uint32_t>(table), subType, payload}));
}

void EndTable::Client(std::size_t host, const std::function<void(IGameServices*)>& sender) {
  kv2::testing::GameServicesStub services;
  sender(&services);
  for (const kv2::testing::SentGameMessage& m : services.sent) Game(host, m.subType, m.payload);
}

void EndTable::Move(std::size_t host, const char* text) {
  const table::Move m = M(text);
  CGameMsgBuffer buffer;
  buffer.WriteCell(m_Board.Cell(m.fromRow, m.fromCol)).WriteCell(m_Board.Cell(m.toRow, m.toCol));
  m_Board.MovePiece(m.fromRow, m.fromCol, m.toRow, m.toCol);
  Game(host, MSG_MOVE, Bytes(buffer.Data(), buffer.Data() + buffer.Size()));
}

void EndTable::StartGame(std::size_t red, std::size_t black) {
  Ready(red);
  Ready(black);
  Lines(red), Lines(black);
}

std::vector<std::string> EndTable::Lines(std::size_t host) {
  std::vector<std::string> lines;
  Bytes frame;
  while (m_Hosts.at(host)->Receive(frame, std::chrono::milliseconds(0)) == table::ClientLink::Status::Frame)
    lines.push_back(Describe(frame));
  return lines;
}

void EndTable::Disconnect(std::size_t host) {
  m_Hosts.at(host)->Close();
  m_Transport.Pump();
}

}  // namespace kerrowv2::server::testing

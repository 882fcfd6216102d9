/*
 * Runs a KerrowV2 end inside the test's own process and turns what it sends into short text lines.
 * Connect and AddHost give back an index that later calls use to pick the host's link. Send puts a
 * packet on that link and pumps the transport, and what comes back waits on the links until Lines
 * or Packets drains it. The moves of both players go through one shared board, so they must be
 * given in the order they are played. Describe reads the hall packet and leaves the message inside
 * a game packet to DescribeGame.
 */
#include "hosts/kerrowv2/server/testing/end_table.h"

#include <cstdio>
#include <stdexcept>

#include "hosts/kerrowv2/server/game_messages.h"

namespace kerrowv2::server::testing {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 1200.0 reads "1200", 0.5 reads
// "0.5" and 1234567 reads "1.23457e+06".
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string CellText(const game::Cell& c) {
  return "r" + std::to_string(c.row) + "c" + std::to_string(c.column) + ":" + std::to_string(c.side) + "/" +
         std::to_string(c.type);
}

std::string ClocksText(const game::Clocks& clocks) {
  std::string s = "clocks";
  for (float f : clocks) s += " " + Num(f);
  return s;
}

// Each known subtype is decoded into its own struct. When that fails the body is dropped, but the
// subtype and any table text still appear before "unreadable", so a failing test shows which
// message it was.
std::string DescribeGame(const GameLogic& g) {
  const std::string head = "306/" + std::to_string(g.subType);
  // The table is named only when it differs from kTable: a message for table 1 starts "306/309",
  // one for table 2 "306/309 table 2".
  const std::string table = g.table == static_cast<uint32_t>(kTable) ? "" : " table " + std::to_string(g.table);
  const ByteView p(g.payload);
  std::string body;
  bool ok = true;
  switch (g.subType) {
    case game::kGameStart: {
      game::GameStart m;
      // The assignment inside the condition is meant: ok carries the decode result to the return
      // below, and the body is built only from a message that was read.
      if ((ok = game::Decode(p, m)))
        body = " first " + std::to_string(m.firstSide) + " own " + std::to_string(m.ownSide) + " times " +
               Num(m.gameTime) + " " + Num(m.stepTime) + " " + Num(m.limitTime);
      break;
    }
    case game::kTimeRule: {
      game::Clocks m;
      if ((ok = game::DecodeTimeRule(p, m))) body = " " + ClocksText(m);
      break;
    }
    case game::kMoveNotify: {
      game::MoveNotify m;
      if ((ok = game::Decode(p, m)))
        body = " side " + std::to_string(m.side) + " " + CellText(m.from) + " " + CellText(m.to) + " " +
               ClocksText(m.clocks);
      break;
    }
    case game::kGameState: {
      game::GameState m;
      if ((ok = game::Decode(p, m))) {
        body = " own " + std::to_string(m.ownSide) + " first " + std::to_string(m.firstSide) + " moves";
        for (const game::GameStateMove& r : m.moves)
          body += " " + CellText(r.from) + ">" + CellText(r.to) + "@" + std::to_string(r.seconds);
        body += " " + ClocksText(m.clocks);
      }
      break;
    }
    case game::kGameOver: {
      game::GameOver m;
      if ((ok = game::Decode(p, m)))
        body = " result " + std::to_string(m.result) + " red " + std::to_string(m.values[2]) + " black " +
               std::to_string(m.values[4]);
      break;
    }
    case game::kRepentAsk:
    case game::kUndo:
    case game::kDrawAsk: {
      game::Count m;
      if ((ok = game::Decode(p, m))) body = " " + std::to_string(m.value);
      break;
    }
    case game::kRepentRefused:
    // Nothing of a refusal's payload is printed. It counts as readable up to and including 30720
    // bytes, empty included.
    case game::kDrawRefused: ok = p.size() <= 30720; break;
    // A subtype without a case stays ok and shows its payload size, so a test still sees that it
    // arrived.
    default: body = " (" + std::to_string(g.payload.size()) + " bytes)"; break;
  }
  return head + table + (ok ? body : " unreadable");
}

}  // namespace

// Letters are columns counted from 0 and digits are rows counted from the bottom, while board rows
// count from the top. For "h2e2" the four values are 7, 9 - 2 = 7, 4 and 7. Text that is not four
// characters long throws.
table::Move M(const char* text) {
  const std::string s(text);
  if (s.size() != 4) throw std::invalid_argument("move text " + s);
  return table::Move{static_cast<uint8_t>(s[0] - 'a'), static_cast<uint8_t>(9 - (s[1] - '0')),
                     static_cast<uint8_t>(s[2] - 'a'), static_cast<uint8_t>(9 - (s[3] - '0'))};
}

// A case that reads its packet returns its line directly. A break means the decode failed and
// leads to the "unreadable" line at the end, while an unknown type returns its size from the
// default.
std::string Describe(ByteView packet) {
  const uint32_t type = HallPacketType(packet);
  switch (type) {
    case kLoginAck: {
      LoginAck a;
      if (!Decode(packet, a)) break;
      // A refused login prints its result alone; the seat and user fields are shown only for
      // result 0.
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
    // Both types are read with the same struct, so the number at the front of the line is what
    // tells them apart.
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
      // From here on the hall packet itself was readable; a bad inner message is reported by
      // DescribeGame with its subtype, a bad outer one by the plain type number below.
      return DescribeGame(g);
    }
    default: return std::to_string(type) + " (" + std::to_string(packet.size()) + " bytes)";
  }
  return std::to_string(type) + " unreadable";
}

// Members are built in declaration order, so log and core exist before the server and transport
// that use them. The hosts are declared after the transport and are therefore destroyed before it.
EndTable::EndTable(EndSettings settings)
    : m_End(std::move(settings)),
      m_Server(core, m_End, [this](std::string_view line) { log.emplace_back(line); }),
      m_Transport(m_Server, {}, [this](std::string_view line) { log.emplace_back(line); }) {
  // The transport needs the server in its constructor, so the way back can be set only once both
  // exist.
  m_Server.SetSender(m_Transport);
}

// The index stays valid for the life of the fixture, because links are added at the end and never
// removed from the list.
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

// An index that was never handed out throws from at(). Pumping here means callers need no Pump of
// their own after a send.
void EndTable::Send(std::size_t host, const Bytes& packet) {
  m_Hosts.at(host)->Send(packet);
  m_Transport.Pump();
}

void EndTable::Enter(std::size_t host) { Send(host, Encode(GameEnterReq{static_cast<uint32_t>(kTable)})); }

void EndTable::Ready(std::size_t host) { Send(host, EncodeBare(kGameStartReq)); }

// The table is cast to unsigned, so -1 goes out as 4294967295.
void EndTable::Game(std::size_t host, uint32_t subType, const Bytes& payload, int32_t table) {
  Send(host, Encode(GameLogic{0, static_cast<uint32_t>(table), subType, payload}));
}

void EndTable::Move(std::size_t host, const char* text) {
  const table::Move m = M(text);
  // The cells must be taken before Apply, since they describe the board as it stands before the
  // move. The board then advances whatever the end answers.
  const auto [from, to] = m_Board.CellsOf(m);
  m_Board.Apply(m);
  Game(host, game::kMove, game::Encode(game::Move{from, to}));
}

void EndTable::StartGame(std::size_t red, std::size_t black) {
  Ready(red);
  Ready(black);
  Lines(red), Lines(black);
}

// The zero wait makes this return as soon as a link has no frame ready, and any status other than
// Frame ends the loop. Frames are taken off the link, so a second call gives only newer ones, also
// when the first call was Lines.
std::vector<Bytes> EndTable::Packets(std::size_t host) {
  std::vector<Bytes> packets;
  Bytes frame;
  while (m_Hosts.at(host)->Receive(frame, std::chrono::milliseconds(0)) == table::ClientLink::Status::Frame)
    packets.push_back(frame);
  return packets;
}

std::vector<std::string> EndTable::Lines(std::size_t host) {
  std::vector<std::string> lines;
  for (const Bytes& packet : Packets(host)) lines.push_back(Describe(packet));
  return lines;
}

// The closed link keeps its slot, so the other hosts' indices do not shift. The pump lets the end
// take note of the close before the test goes on.
void EndTable::Disconnect(std::size_t host) {
  m_Hosts.at(host)->Close();
  m_Transport.Pump();
}

}  // namespace kerrowv2::server::testing

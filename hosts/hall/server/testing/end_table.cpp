/*
 * Runs one table end in process and turns the frames its clients receive into lines that a test
 * can compare. What a client sends passes through Send, which pumps the transport at once; what it
 * receives is drained by Messages, and Lines puts each frame through Describe. Reading consumes: a
 * frame returned by one call is not there for the next. The index from Connect addresses both
 * m_Clients and m_Closed, which grow together and never shrink, so it stays valid for the life of
 * the table.
 */
#include "hosts/hall/server/testing/end_table.h"

#include <map>

#include "hosts/hall/kerrow25/host_messages.h"
#include "hosts/hall/server/join_message.h"

namespace kerrow25::server::testing {

namespace {

// Little-endian: bytes B0 04 00 00 give 1200. The top byte is widened to uint32_t before its
// shift, since a value of 0x80 or more would otherwise reach an int's sign bit. The view must hold
// at least at + 4 bytes.
uint32_t U32(ByteView b, size_t at) {
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) | static_cast<uint32_t>(b[at + 3]) << 24;
}

std::string Sq(uint8_t x, uint8_t y) { return std::to_string(x) + "," + std::to_string(y); }

// Tries the decoded alternatives in turn; one without a line of its own ends at the last return,
// which prints the header's fourth byte. A decoding failure becomes text with its reason, so it
// shows up in the test's comparison.
std::string DescribeHost(ByteView m) {
  kerrow25::HostMessage h;
  std::string why;
  if (!kerrow25::DecodeHostMessage(m.data(), m.size(), h, why)) return "host message unreadable: " + why;
  if (auto* e = std::get_if<kerrow25::HostEnter>(&h)) {
    return "HOST_MSG_ENTER seat " + std::to_string(e->seat) + " \"" + e->user.GetUserName() + "\" ready " +
           std::to_string(e->user.m_Ready);
  }
  if (auto* l = std::get_if<kerrow25::HostLeave>(&h)) return "HOST_MSG_LEAVE seat " + std::to_string(l->seat);
  if (auto* r = std::get_if<kerrow25::HostReady>(&h)) {
    return "HOST_MSG_READY seat " + std::to_string(r->seat) + " " + std::to_string(r->ready);
  }
  if (auto* s = std::get_if<kerrow25::HostSelf>(&h)) {
    return "HOST_MSG_SELF seat " + std::to_string(s->seat) + " watcher " + std::to_string(s->watcher);
  }
  if (std::get_if<kerrow25::HostRoom>(&h)) return "HOST_MSG_ROOM";
  if (auto* c = std::get_if<kerrow25::HostChat>(&h)) return "HOST_MSG_CHAT " + std::to_string(c->seat) + " " + c->text;
  return "HOST_MSG " + std::to_string(m[3]);
}

}  // namespace

// Host messages are told apart first, because their main type does not depend on the build.
// Offsets below count from the start of the frame, so the payload begins at 4. ReadHead vouches
// for the header only: each case needs a frame of the full size for its sub id and build.
std::string Describe(Build build, ByteView m) {
  Head head;
  if (!ReadHead(m, head)) return "short";
  if (head.mainType == kerrow25::kHostMainType) return DescribeHost(m);
  if (head.mainType != MainType(build)) return "main type " + std::to_string(head.mainType);
  const bool hall = build == Build::Hall;
  switch (head.subId) {
    case sub::GAMEBEGIN:
      // One seat byte at 4 pushes the uint32 fields to 5, 9 and 13. The seat is red's in hall but
      // black's in pellum, whose last field is left out of the line.
      return "GAMEBEGIN seat " + std::to_string(m[4]) + " step " + std::to_string(U32(m, 5)) + " game " +
             std::to_string(U32(m, 9)) + (hall ? " read " + std::to_string(U32(m, 13)) : "");
    case sub::USER_PLAYCHESS:
      // Byte 4 is the constant 0, so the squares are bytes 5 to 8. Pellum's 9-byte message ends
      // there; reading hall's fields at 9, 13 and 17 would run past it.
      return "USER_PLAYCHESS " + Sq(m[5], m[6]) + "-" + Sq(m[7], m[8]) +
             (hall ? " used " + std::to_string(U32(m, 9)) + " " + std::to_string(U32(m, 13)) + " check " +
                         std::to_string(m[17])
                   : "");
    case sub::GAMEEND:
      // The result values are shown as signed, so FF FF FF FF reads as -1 and not 4294967295.
      return "GAMEEND " + std::to_string(m[4]) + " kind " + std::to_string(m[5]) + " values " +
             std::to_string(static_cast<int32_t>(U32(m, 6))) + " " + std::to_string(static_cast<int32_t>(U32(m, 10)));
    case sub::GAMEEND20:
      // The 100-byte record ends the 114-byte message and so starts at 14; the two values printed
      // lie 12 and 16 bytes into it.
      return "GAMEEND20 " + std::to_string(m[4]) + " kind " + std::to_string(m[5]) + " scores " +
             std::to_string(U32(m, 26)) + " " + std::to_string(U32(m, 30));
    case sub::UNDO: return hall ? "Dravo_S_HQ check " + std::to_string(m[4]) : "DRAVO_MSG_UNDO";
    case sub::GAMEINFO:
      // The builds share the seat byte, but not the rest: offset 21 is a used time in hall and the
      // second step-left value in pellum. Hall's state at 38 is the last of its 39 bytes.
      return hall ? "GAMEINFO seat " + std::to_string(m[4]) + " used " + std::to_string(U32(m, 21)) + " " +
                        std::to_string(U32(m, 25)) + " side " + std::to_string(m[33]) + " state " + std::to_string(m[38])
                  : "GAMEINFO seat " + std::to_string(m[4]) + " step left " + std::to_string(U32(m, 17)) + " " +
                        std::to_string(U32(m, 21));
    case sub::GAMEDATA: return "GAMEDATA " + std::to_string(m[4]);
    case sub::S_SETTIME_RED:
    case sub::C_SETTIME_BLACK:
      // Printed in wire order, game before step, the other way round from GAMEBEGIN: the usual
      // rules read 1200 180 30.
      return std::string(head.subId == sub::S_SETTIME_RED ? "S_SETTIME_RED " : "C_SETTIME_BLACK ") +
             std::to_string(U32(m, 4)) + " " + std::to_string(U32(m, 8)) + " " + std::to_string(U32(m, 12));
    case sub::S_SETTIMEDISMISS: return "S_SETTIMEDISMISS";
    case sub::S_GAMEBEGINREAL:
      return "S_GAMEBEGINREAL seat " + std::to_string(m[4]) + " step " + std::to_string(U32(m, 5)) + " game " +
             std::to_string(U32(m, 9)) + " read " + std::to_string(U32(m, 13));
    case sub::LONGTIMEDOIT: return "Dravo_S_LongTimeDoIt " + std::to_string(U32(m, 4));
    default: return "sub " + std::to_string(head.subId);
  }
}

// Rows count down from the far side, so rank 2 becomes row 9 - 2 = 7 and "h2e2" gives 7,7 to 4,7.
// The text must have four characters; their range is not checked.
table::Move M(const char* t) {
  // "h2e2": file a-i from red's left, rank 0-9 from red's side.
  return table::Move{static_cast<uint8_t>(t[0] - 'a'), static_cast<uint8_t>(9 - (t[1] - '0')),
                     static_cast<uint8_t>(t[2] - 'a'), static_cast<uint8_t>(9 - (t[3] - '0'))};
}

EndTable::EndTable(EndSettings settings)
    : m_End(std::move(settings)),
      m_Server(core, m_End, [this](std::string_view line) { log.emplace_back(line); }),
      m_Transport(m_Server, {256, kMaxMessage}, [this](std::string_view line) { log.emplace_back(line); }) {
  // Server and transport need each other: the transport is constructed on the server, so the
  // server can be given its sender only once both exist.
  m_Server.SetSender(m_Transport);
}

std::size_t EndTable::Connect() {
  m_Clients.push_back(m_Transport.Connect());
  m_Closed.push_back(false);
  Pump();
  return m_Clients.size() - 1;
}

// Returns the index whether or not the join is accepted; a test learns the outcome from Lines or
// Closed.
std::size_t EndTable::Join(uint8_t seat, uint32_t userId, const std::string& name) {
  const std::size_t c = Connect();
  Send(c, EncodeJoin(JoinRequest{1, seat, userId, name}));
  return c;
}

void EndTable::Send(std::size_t client, const Bytes& frame) {
  m_Clients.at(client)->Send(frame);
  Pump();
}

void EndTable::Ready(std::size_t client) {
  Send(client, kerrow25::EncodeHostMessage(kerrow25::HostReady{1, true}));  // the seat is the host's own view
}

void EndTable::Move(std::size_t client, const char* text) {
  const table::Move m = M(text);
  // The main type sits in bits 2-7 of the third byte: 20 << 2 is 80 for hall, 19 << 2 is 76 for
  // pellum. The move goes out without a check of the game's rules, so a test can send an illegal
  // one.
  Bytes b = {8, 0, static_cast<uint8_t>(MainType(GetBuild()) << 2), sub::C_PLAYCHESS, m.fromCol, m.fromRow,
             m.toCol, m.toRow};
  Send(client, b);
}

void EndTable::Game(std::size_t client, uint8_t subId) {
  Send(client, Bytes{4, 0, static_cast<uint8_t>(MainType(GetBuild()) << 2), subId});
}

void EndTable::StartGame(std::size_t red, std::size_t black) {
  Ready(red);
  Ready(black);
  // Pellum has no negotiation, so there both being ready is enough. In hall red proposes first and
  // black then agrees.
  if (GetBuild() == Build::Hall) {
    Bytes proposal(21, 0);
    proposal[0] = 21, proposal[2] = static_cast<uint8_t>(20 << 2), proposal[3] = sub::C_SETTIME;
    const uint32_t rule[3] = {1200, 180, 30};
    for (int k = 0; k < 3; ++k) {
      // Writes game, step and read at 4, 8 and 12, low byte first: 1200 is 0x4B0, so bytes 4 to 7
      // become B0 04 00 00.
      for (int i = 0; i < 4; ++i) proposal[4 + 4 * k + i] = static_cast<uint8_t>(rule[k] >> (8 * i));
    }
    // The flag byte marks a proposal; with the times and the flag all zero the message would mean
    // cancel.
    proposal[16] = 1;
    Send(red, proposal);
    Send(black, Bytes{5, 0, static_cast<uint8_t>(20 << 2), sub::C_SETTIME_ANSWER, 1});
  }
  // Throws away the opening messages of both clients, so a test's next read starts with what
  // happens in play.
  Lines(red);
  Lines(black);
}

// The zero timeout takes only what is already there and never waits. Frames queued ahead of a
// close are still returned, and m_Closed then stays set.
std::vector<Bytes> EndTable::Messages(std::size_t client) {
  Pump();
  std::vector<Bytes> out;
  Bytes frame;
  for (;;) {
    const auto status = m_Clients.at(client)->Receive(frame, std::chrono::milliseconds(0));
    if (status == table::ClientLink::Status::Closed) {
      m_Closed.at(client) = true;
      break;
    }
    if (status != table::ClientLink::Status::Frame) break;
    out.push_back(frame);
  }
  return out;
}

std::vector<std::string> EndTable::Lines(std::size_t client) {
  std::vector<std::string> lines;
  for (const Bytes& m : Messages(client)) lines.push_back(Describe(GetBuild(), m));
  return lines;
}

// The closed status comes up only after the frames before it, so this drains them and drops them.
// Call Lines or Messages first if their content matters.
bool EndTable::Closed(std::size_t client) {
  Messages(client);
  return m_Closed.at(client);
}

}  // namespace kerrow25::server::testing

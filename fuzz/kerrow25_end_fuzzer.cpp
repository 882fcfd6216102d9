// Fuzzes the Kerrow25 end's reading of its clients' frames (the join request, the host's own
// messages, the game messages of dravo-hall or dravo-pellum). The input's first byte picks the
// build (bit 0); the rest is a run of records {uint8 connection, uint16 little-endian length,
// that many bytes}; three connections of one table server take them as frames, in order (a
// length past the end takes what is left; bit 7 of the connection byte lets time pass after).
// Every message the end sends must be whole: its size word equal to its length, the host's
// main type and a message its reader takes, or the build's main type with the size of its
// sub id, squares on the board and at most 50 moves a GAMEDATA. The core's moves must
// alternate. A crash is a fault too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/table_end_input.h"
#include "hosts/hall/kerrow25/host_messages.h"
#include "hosts/hall/server/kerrow25_end.h"
#include "hosts/table/table_server.h"

namespace {

using namespace kerrow25::server;

size_t ServerSize(Build build, uint8_t subId) {
  const bool hall = build == Build::Hall;
  switch (subId) {
    case sub::GAMEBEGIN: return hall ? 25 : 17;
    case sub::USER_PLAYCHESS: return hall ? 18 : 9;
    case sub::GAMEEND: return 14;
    case sub::UNDO: return hall ? 5 : 4;
    case sub::GAMEINFO: return hall ? 39 : 33;
    case sub::GAMEDATA: return 105;
    case sub::USER_CHANGESEAT:
    case sub::USER_NOT_CHANGESEAT:
    case sub::USER_AGR_CHANGESEAT:
    case sub::DRAW_REQUEST:
    case sub::DRAW_REQUEST + 1:
    case sub::DRAW_REQUEST + 2:
    case sub::UNDO_REQUEST:
    case sub::UNDO_REQUEST + 1:
    case sub::UNDO_REQUEST + 2: return 4;
    case sub::S_SETTIME_RED:
    case sub::C_SETTIME_BLACK: return hall ? 20 : 0;
    case sub::S_SETTIMEDISMISS: return hall ? 4 : 0;
    case sub::S_GAMEBEGINREAL: return hall ? 21 : 0;
    case sub::GAMEEND20: return hall ? 114 : 0;
    case sub::LONGTIMEDOIT: return hall ? 8 : 0;
    default: return 0;
  }
}

bool OnBoard(uint8_t x, uint8_t y) { return x <= 8 && y <= 9; }

bool Whole(Build build, std::span<const std::uint8_t> m) {
  Head head;
  if (!ReadHead(m, head) || head.size != m.size() || m.size() > kMaxMessage) return false;
  if (head.mainType == kerrow25::kHostMainType) {
    kerrow25::HostMessage message;
    std::string why;
    return kerrow25::DecodeHostMessage(m.data(), m.size(), message, why);
  }
  if (head.mainType != MainType(build) || m.size() != ServerSize(build, head.subId)) return false;
  if (head.subId == sub::USER_PLAYCHESS) return OnBoard(m[5], m[6]) && OnBoard(m[7], m[8]);
  if (head.subId == sub::GAMEDATA) {
    if (m[4] > 50) return false;
    for (size_t i = 0; i < m[4]; ++i) {
      const uint8_t from = m[5 + 2 * i], to = m[6 + 2 * i];
      if (!OnBoard(from & 15, from >> 4) || !OnBoard(to & 15, to >> 4)) return false;
    }
  }
  return true;
}

struct CheckingSender final : table::FrameSender {
  Build build = Build::Hall;
  bool Send(table::ConnectionId id, std::span<const std::uint8_t> frame) override {
    if (id < 1 || id > 3 || !Whole(build, frame)) std::abort();
    return true;
  }
  void Close(table::ConnectionId) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Build build = data[0] & 1 ? Build::Pellum : Build::Hall;
  table::FixedThinkClockSource clock(1000);
  table::TableCore core(clock, nullptr);
  Kerrow25End end(DefaultEndSettings(build));
  table::TableServer server(core, end, nullptr);
  CheckingSender sender;
  sender.build = build;
  server.SetSender(sender);
  for (table::ConnectionId id = 1; id <= 3; ++id) server.OnOpen(id);
  fuzz::FeedRecords(server, clock, core, data + 1, size - 1, 3);
  fuzz::AbortUnlessMovesAlternate(core, 4);
  server.OnClose(1, table::CloseReason::PeerClosed);
  server.OnClose(2, table::CloseReason::CutMidFrame);
  return 0;
}

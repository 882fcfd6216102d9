// Fuzzes the KerrowV2 end's decoding of the hosts' frames. The input is a run of records
// {uint8 connection, uint16 little-endian length, that many bytes}; three connections of one
// table server take them as frames, in order (a length past the end takes what is left).
// Every frame the end sends must be a hall packet it knows how to write that its own readers
// read back, at most 30720 bytes; the core's moves must alternate. A crash is a fault too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/table_end_input.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/server/kerrowv2_end.h"
#include "hosts/table/table_server.h"

namespace {

using namespace kerrowv2::server;

bool ReadsBack(ByteView p) {
  switch (HallPacketType(p)) {
    case kLoginAck: { LoginAck r; return Decode(p, r); }
    case kSeatUserNot: { SeatUserNot r; return Decode(p, r); }
    case kUserStateNot: { UserStateNot r; return Decode(p, r); }
    case kUserGameStateNot: { UserGameStateNot r; return Decode(p, r); }
    case kRoomChatMessageAck: { RoomChatMessageAck r; return Decode(p, r); }
    case kGameStart:
    case kGameScene: { GameStartNot r; return Decode(p, r); }
    case kGameStop: { GameTableNot r; return Decode(p, r); }
    case kGameLogic: { GameLogic r; return Decode(p, r); }
    default: return false;
  }
}

struct CheckingSender final : table::FrameSender {
  bool Send(table::ConnectionId id, std::span<const std::uint8_t> frame) override {
    if (id < 1 || id > 3 || frame.size() > kMaxHallPacket || !ReadsBack(frame)) std::abort();
    return true;
  }
  void Close(table::ConnectionId) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  table::FixedThinkClockSource clock(1000);
  table::TableCore core(clock, nullptr);
  KerrowV2End end;
  table::TableServer server(core, end, nullptr);
  CheckingSender sender;
  server.SetSender(sender);
  for (table::ConnectionId id = 1; id <= 3; ++id) server.OnOpen(id);
  fuzz::FeedRecords(server, clock, core, data, size, 3);
  fuzz::AbortUnlessMovesAlternate(core, 4);
  server.OnClose(1, table::CloseReason::PeerClosed);
  server.OnClose(2, table::CloseReason::CutMidFrame);
  return 0;
}

// Fuzzes the Tolvic end's reading of the hosts' frames. The input is a run of records
// {uint8 head, uint16 little-endian length, that many bytes}; the head's low bits pick one of
// three connections of one table server. With bit 6 set the bytes are {link command,
// payload} and are sent as a link frame scrambled in the connection's chain (so the reader
// gets past the chain check); bit 7 lets 30 s pass. Every frame the end sends must be a
// message the host's reader reads back, within the wire's maximum; moves must alternate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "hosts/table/table_server.h"
#include "hosts/tolvic/server/tolvic_end.h"
#include "hosts/tolvic/wire/link_frames.h"
#include "hosts/tolvic/wire/tolvic_wire.h"

namespace {

using namespace tolvic;

struct CheckingSender final : table::FrameSender {
  bool Send(table::ConnectionId id, std::span<const std::uint8_t> frame) override {
    wire::Down down;
    if (id < 1 || id > 3 || frame.size() > wire::kMaxFrame ||
        !wire::Read(std::vector<uint8_t>(frame.begin(), frame.end()), down)) {
      std::abort();
    }
    return true;
  }
  void Close(table::ConnectionId) override {}
};

std::vector<uint8_t> Scrambled(uint16_t& word, const uint8_t* bytes, size_t n) {
  std::vector<uint8_t> frame = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
  frame.insert(frame.end(), bytes + 1, bytes + n);
  for (size_t i = 2; i < frame.size(); i += 2) {
    word = wire::LinkKeyAfter(word);
    frame[i] ^= static_cast<uint8_t>(word);
    if (i + 1 < frame.size()) frame[i + 1] ^= static_cast<uint8_t>(word >> 8);
  }
  return wire::Write(wire::LinkFrameUp{bytes[0], frame});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  table::FixedThinkClockSource clock(1000);
  table::TableCore core(clock, nullptr);
  server::TolvicEnd end;
  table::TableServer server(core, end, nullptr);
  CheckingSender sender;
  server.SetSender(sender);
  uint16_t words[4] = {0, 0x1111, 0x2222, 0x3333};
  for (table::ConnectionId id = 1; id <= 3; ++id) server.OnOpen(id);
  size_t i = 0;
  while (i + 3 <= size) {
    const uint8_t head = data[i];
    const table::ConnectionId id = 1 + head % 3;
    const size_t length = std::min<size_t>(data[i + 1] | data[i + 2] << 8, size - i - 3);
    const uint8_t* bytes = data + i + 3;
    if ((head & 0x40) && length >= 1) {
      const std::vector<uint8_t> frame = Scrambled(words[id], bytes, length);
      server.OnFrame(id, frame);
    } else {
      server.OnFrame(id, {bytes, length});
    }
    i += 3 + length;
    if (head & 0x80) {
      clock.Advance(30000);
      core.Tick();
    }
  }
  if (const table::TableState* t = core.FindTable(1); t && t->game) {
    table::Side last = table::Side::None;
    for (const auto& m : t->game->moves) {
      if (m.side == last) std::abort();
      last = m.side;
    }
  }
  server.OnClose(1, table::CloseReason::PeerClosed);
  server.OnClose(2, table::CloseReason::CutMidFrame);
  return 0;
}

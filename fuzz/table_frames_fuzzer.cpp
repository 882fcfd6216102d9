// Fuzzes the table server's frame reader and what lies behind it: the input is cut into
// pieces (the first byte picks the piece size) and fed to one FrameReader as a socket would;
// each frame it delivers goes, as the plain wire, to one of two clients of a table core.
// A frame longer than the maximum, a core that breaks its own order, or a crash is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/table_end_input.h"
#include "hosts/table/plain/plain_end.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/frame_reader.h"

namespace {

struct NullSender final : table::FrameSender {
  bool Send(table::ConnectionId, std::span<const std::uint8_t>) override { return true; }
  void Close(table::ConnectionId) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  table::FixedThinkClockSource clock(1000);
  table::TableCore core(clock, nullptr);
  table::plain::PlainEnd end;
  table::TableServer server(core, end, nullptr);
  NullSender sender;
  server.SetSender(sender);
  server.OnOpen(1);
  server.OnOpen(2);
  table::FrameReader reader(table::kKerrowV2MaxFrame);
  std::size_t frames = 0;
  for (std::size_t i = 1; i < size; i += piece) {
    const std::size_t n = std::min(piece, size - i);
    const auto status = reader.Feed({data + i, n}, [&](std::span<const std::uint8_t> frame) {
      if (frame.size() > table::kKerrowV2MaxFrame) std::abort();
      server.OnFrame(1 + (frames++ & 1), frame);
      clock.Advance(frame.size() * 100);
      core.Tick();
    });
    if (status != table::FrameReader::Status::Ok) break;
  }
  // The core's own order: at most one side to move, moves alternate.
  fuzz::AbortUnlessMovesAlternate(core, 1);
  server.OnClose(1, table::CloseReason::PeerClosed);
  server.OnClose(2, table::CloseReason::CutMidFrame);
  return 0;
}

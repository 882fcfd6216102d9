// What the fuzzers of the table server's protocol ends share: their input as a run of
// records {uint8 connection, uint16 little-endian length, that many bytes} (a length past the
// end takes what is left) fed to a server, and the core's own order checked after a run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "hosts/table/core/table_core.h"
#include "hosts/table/table_server.h"

namespace fuzz {

// Feeds each record of data to the server as a frame of connection 1 + (connection byte %
// connections); after a record whose connection byte has bit 7 set, 30 s pass on the clock
// and the core ticks.
inline void FeedRecords(table::TableServer& server, table::FixedThinkClockSource& clock, table::TableCore& core,
                        const std::uint8_t* data, std::size_t size, int connections) {
  std::size_t i = 0;
  while (i + 3 <= size) {
    const std::uint8_t connection = data[i];
    const std::size_t length = std::min<std::size_t>(data[i + 1] | data[i + 2] << 8, size - i - 3);
    server.OnFrame(static_cast<table::ConnectionId>(1 + connection % connections), {data + i + 3, length});
    i += 3 + length;
    if (connection & 0x80) {
      clock.Advance(30000);
      core.Tick();
    }
  }
}

// Aborts unless the moves of every game at tables 0 to tables - 1 alternate sides.
inline void AbortUnlessMovesAlternate(const table::TableCore& core, table::TableId tables) {
  for (table::TableId table = 0; table < tables; ++table) {
    const table::TableState* t = core.FindTable(table);
    if (!t || !t->game) continue;
    table::Side last = table::Side::None;
    for (const auto& m : t->game->moves) {
      if (m.side == last) std::abort();
      last = m.side;
    }
  }
}

}  // namespace fuzz

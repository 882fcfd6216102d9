// What the fuzzers of the table server's protocol ends share: their input as a run of
// records {uint8 connection, uint16 little-endian length, that many bytes} (a length past the
// end takes what is left), and the core's own order checked at the end of a run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "hosts/table/core/table_core.h"

namespace fuzz {

// Calls visit(connection byte, frame) for each record of data.
template <typename Visit>
void ForEachRecord(const std::uint8_t* data, std::size_t size, Visit visit) {
  std::size_t i = 0;
  while (i + 3 <= size) {
    const std::size_t length = std::min<std::size_t>(data[i + 1] | data[i + 2] << 8, size - i - 3);
    visit(data[i], std::span<const std::uint8_t>(data + i + 3, length));
    i += 3 + length;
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

// The millisecond tick the board model reads for its clocks (a 32-bit count that wraps, like
// GetTickCount). Tools and tests replace it to freeze or step time.
#pragma once

#include <cstdint>

namespace kv2 {

using TickFunction = uint32_t (*)();

uint32_t ModelTickCount();
// nullptr restores the real clock.
void SetModelTickSource(TickFunction source);

}  // namespace kv2

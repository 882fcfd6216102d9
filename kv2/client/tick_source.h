// The millisecond tick the board model reads for its clocks: the platform's GetTickCount (a
// 32-bit count that wraps) unless a tool or test puts its own in to freeze or step time.
#pragma once

#include <cstdint>

namespace kv2 {

using TickFunction = uint32_t (*)();

uint32_t ModelTickCount();
// nullptr restores GetTickCount.
void SetModelTickSource(TickFunction source);

}  // namespace kv2

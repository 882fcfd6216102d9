#include "kv2/client/tick_source.h"

#include <atomic>

#include "platform/clock/clock.h"

namespace kv2 {
namespace {

// The platform's tick, so virtual time in tests drives the model's clocks too.
uint32_t PlatformTick() { return ::GetTickCount(); }

std::atomic<TickFunction> g_TickSource{&PlatformTick};

}  // namespace

uint32_t ModelTickCount() { return g_TickSource.load(std::memory_order_relaxed)(); }

void SetModelTickSource(TickFunction source) {
  g_TickSource.store(source ? source : &PlatformTick, std::memory_order_relaxed);
}

}  // namespace kv2

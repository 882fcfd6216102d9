#include "kv2/client/tick_source.h"

#include <atomic>
#include <chrono>

namespace kv2 {
namespace {

uint32_t SteadyTick() {
  using namespace std::chrono;
  // Starts well above zero, as an uptime would.
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms) + 60000u);
}

std::atomic<TickFunction> g_TickSource{&SteadyTick};

}  // namespace

uint32_t ModelTickCount() { return g_TickSource.load(std::memory_order_relaxed)(); }

void SetModelTickSource(TickFunction source) {
  g_TickSource.store(source ? source : &SteadyTick, std::memory_order_relaxed);
}

}  // namespace kv2

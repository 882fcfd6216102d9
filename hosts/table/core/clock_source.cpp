/*
 * Reads the steady clock in whole milliseconds; only differences between readings carry meaning.
 */
#include "hosts/table/core/clock_source.h"

#include <chrono>

namespace table {

std::int64_t SteadyClockSource::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace table
